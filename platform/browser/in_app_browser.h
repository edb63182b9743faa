// The in-app browser as the app sees it: open an address, open a page installed with the app,
// show an HTML text, clear the cache. Every call returns at once; the browser covers the app
// until the user closes it, then tells its closed listeners. Each call is written to the
// trace (channel "browser") with its arguments and options, whichever implementation runs.
// Implementations: RecordingBrowser (tests, headless runs) and DesktopBrowser.
// Relies on the engine core (subsystems, trace, log) and local_page.h.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "platform/browser/browser_display_options.h"

namespace engine {
class Engine;
}

namespace platform::browser {

struct BrowserRequest {
    enum class Kind { Url, LocalFile, Html };
    Kind kind = Kind::Url;
    // The address, the resolved file path of a local page, or the HTML text.
    std::string target;
    BrowserDisplayOptions options;
};

class InAppBrowser : public engine::Subsystem {
public:
    InAppBrowser(engine::Engine& engine, std::filesystem::path assetsRoot);
    ~InAppBrowser() override = default;

    // The engine's browser; a RecordingBrowser is added when none was installed.
    static InAppBrowser& Ensure(engine::Engine& engine);

    void OpenURL(const std::string& url, const BrowserDisplayOptions& options);
    // `path` names a page installed with the app; one that leaves the app's files is refused
    // with a logged error and nothing opens.
    void OpenLocalFile(const std::string& path, const BrowserDisplayOptions& options);
    void LoadHTML(const std::string& html, const BrowserDisplayOptions& options);
    void ClearCache();
    // What the user's close button does; tells the closed listeners. Ignored when closed.
    void Close();

    bool IsOpen() const { return current.has_value(); }
    const std::optional<BrowserRequest>& Current() const { return current; }
    void OnClosed(std::function<void()> listener) { closedListeners.push_back(std::move(listener)); }
    const std::filesystem::path& AssetsRoot() const { return assetsRoot; }

protected:
    // Put the request on screen (it replaces an open page).
    virtual void Present(const BrowserRequest& request) = 0;
    virtual void Dismiss() {}
    virtual void DropCache() {}
    engine::Engine& GetEngine() const { return engine; }
    void Record(const std::string& text);
    // Takes this frame's back key for the open page, unless a full-window ad drawn over the
    // browser has it or the page handles back itself; true when it was taken.
    bool TakeBackKey();

private:
    void Open(BrowserRequest request, const std::string& traced);

    engine::Engine& engine;
    std::filesystem::path assetsRoot;
    std::optional<BrowserRequest> current;
    std::vector<std::function<void()>> closedListeners;
};

}  // namespace platform::browser
