// Opens an address outside the app in the system's handler for it (the desktop's browser, or
// the store app for store addresses). Only http, https and the store's "market" scheme are
// accepted; the handler is started as `xdg-open <address>` with an argument vector, never
// through a shell. Runs without a window, or with HUB_URL_OPENER=record, only record what they
// would open, so tests and CI never launch anything. Every request goes to the trace ("url").
// Relies on the engine core (subsystems, trace, backend) and system_handler.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "platform/url_opener/system_handler.h"

namespace engine {
class Engine;
class Trace;
}  // namespace engine

namespace platform::url_opener {

// Why an address is refused, or "" when it may be opened: a scheme other than http, https or
// market, no host (web schemes) or no details (market), or a blank or control character.
std::string CheckAddress(std::string_view address);

class UrlOpener final : public engine::Subsystem {
public:
    // `recordReason` says in the trace why nothing is launched in Record mode.
    UrlOpener(engine::Trace& trace, OpenMode mode, std::string recordReason = "recording");
    ~UrlOpener() override;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // The engine's opener, added on first use. Its mode: Record when HUB_URL_OPENER is
    // "record", when the run has no window (the backend is not "window": headless, offscreen)
    // or when neither DISPLAY nor WAYLAND_DISPLAY is set; Launch otherwise.
    static UrlOpener& Ensure(engine::Engine& engine);

    // Opens `address` in the system's handler and returns at once. False when the address is
    // refused (logged as a warning) or the handler could not be started (logged as an error).
    bool Open(std::string_view address);

    OpenMode Mode() const { return handler.Mode(); }
    // Every accepted address in request order, launched or only recorded.
    const std::vector<std::string>& Opened() const { return opened; }

    // Collects handlers that have exited, so none lingers as a zombie.
    void OnFrameBegin(engine::Engine&) override { handler.Reap(); }

private:
    engine::Trace& trace;
    SystemHandler handler;
    std::vector<std::string> opened;
};

}  // namespace platform::url_opener
