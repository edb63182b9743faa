// The in-app browser on the desktop: while a page is open it covers the app with the page
// area and, unless `hidesTopBar`, the top bar the options describe (title or address, close
// button, bar and text colours), drawn at layer 400; the close button and the back key close
// it. The page itself goes to the system's handler (xdg-open, started without a shell) when
// a display is there; otherwise a trace line says it was skipped. HTML texts are written to
// the browser's cache folder first, which ClearCache empties.
// Relies on in_app_browser.h, system_handler.h and platform/overlay.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "platform/browser/in_app_browser.h"
#include "platform/overlay/overlay_button.h"

namespace platform::browser {

struct DesktopBrowserSettings {
    std::filesystem::path assetsRoot;
    std::filesystem::path cacheFolder;
    // Starts the handler; tests put a recorder here. Default: SpawnDetached.
    std::function<std::optional<pid_t>(const std::vector<std::string>&)> launch;
    // Whether a display is there. Default: HasDisplay.
    std::function<bool()> hasDisplay;
};

// $XDG_CACHE_HOME/hub/browser, or ~/.cache/hub/browser, or the temporary folder's hub-browser.
std::filesystem::path DefaultCacheFolder();

class DesktopBrowser : public InAppBrowser, public engine::Painter {
public:
    DesktopBrowser(engine::Engine& engine, DesktopBrowserSettings settings);

    // Pixels, for the current screen and options; the bar is empty when it is hidden.
    engine::Rect BarArea() const;
    engine::Rect CloseButtonArea() const;
    // What the bar's title shows for the open page.
    std::string BarTitle() const;

    void OnFrameBegin(engine::Engine&) override;
    int Layer() const override { return 400; }
    void Paint(engine::DrawList& list) override;

protected:
    void Present(const BrowserRequest& request) override;
    void Dismiss() override { closeButton.Reset(); }
    void DropCache() override;

private:
    DesktopBrowserSettings settings;
    overlay::OverlayButton closeButton;
    std::string shownAddress;  // what the bar shows for "display the address"
    std::vector<pid_t> handlers;
    int htmlPages = 0;
};

}  // namespace platform::browser
