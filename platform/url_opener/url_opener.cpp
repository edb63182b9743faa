/*
 * Checks an address, then records it or hands it to the system handler. Ensure picks the mode
 * once, when it adds the opener to the engine, and Open follows that mode on each call. Open
 * refuses a bad address before anything is stored; an accepted one goes into the opened list and
 * the trace ahead of any launch.
 */
#include "platform/url_opener/url_opener.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace platform::url_opener {
namespace {

bool HasPrefix(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

const char* EnvOrEmpty(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string CheckAddress(std::string_view address) {
    if (address.empty()) return "empty address";
    for (char c : address) {
        // A blank or a control character would let one address pass for two, or smuggle a
        // line break into the handler's arguments.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "blank or control character in address";
    }
    // Scheme names are case-insensitive; the store scheme needs only "market:" and its details.
    for (std::string_view web : {"http://", "https://"}) {
        if (HasPrefix(address, web)) {
            std::string_view rest = address.substr(web.size());
            const size_t end = rest.find_first_of("/?#");
            std::string_view host = rest.substr(0, end);
            if (host.empty() || host.front() == '@' || host.front() == ':') return "no host in address";
            return {};
        }
    }
    if (HasPrefix(address, "market:")) {
        if (address.size() == std::string_view("market:").size()) return "no details in store address";
        return {};
    }
    return "unsupported scheme";
}

UrlOpener::UrlOpener(engine::Trace& trace, OpenMode mode, std::string recordReason)
    : trace(trace), handler(mode, std::move(recordReason)) {}

UrlOpener::~UrlOpener() = default;

UrlOpener& UrlOpener::Ensure(engine::Engine& engine) {
    if (auto* existing = engine.GetSubsystem<UrlOpener>()) return *existing;
    const std::string setting = EnvOrEmpty("HUB_URL_OPENER");
    const std::string backend = engine.GetBackend().Name();
    OpenMode mode = OpenMode::Launch;
    std::string reason;
    // The order decides the recorded reason: the explicit setting wins over the backend, and the
    // display is looked at just for window runs.
    if (setting == "record") {
        mode = OpenMode::Record;
        reason = "HUB_URL_OPENER=record";
    } else if (backend != "window") {
        // Headless and offscreen runs are tests, CI and automation: they have nobody to show a
        // browser to.
        mode = OpenMode::Record;
        reason = backend + " run";
    } else if (!HasDisplay()) {
        mode = OpenMode::Record;
        reason = "no display";
    }
    return engine.AddSubsystem<UrlOpener>(engine.trace, mode, reason);
}

bool UrlOpener::Open(std::string_view address) {
    const std::string text(address);
    if (std::string problem = CheckAddress(address); !problem.empty()) {
        engine::Log::Warning("Refusing to open address outside the app (" + problem + "): " + text);
        trace.Record("url", "refused " + text + " (" + problem + ")");
        return false;
    }
    // Stored before the launch, so an address whose handler fails to start is still listed.
    opened.push_back(text);
    if (handler.Records()) {
        trace.Record("url", "open " + text + " (recorded, not launched: " + handler.RecordReason() + ")");
        return true;
    }
    trace.Record("url", "open " + text);
    if (handler.Launch(text)) return true;
    trace.Record("url", "launch failed (the handler could not start)");
    return false;
}

}  // namespace platform::url_opener
