// The in-app browser on the desktop: while a page is open it covers the app with the page
// area and the top bar the options describe (title or address, close button, bar and text
// colours), or with `hidesTopBar` a corner close button like the ads', drawn at the browser
// layer (under full-window ads), and keeps the pointer from the app beneath; the close button
// and the back key close it. A page that sticks to landscape or portrait turns the app until
// it closes. The page itself goes to the system's handler (xdg-open, started without a
// shell) when a display is there and the address passes url_opener::CheckAddress; otherwise
// a trace line says it was skipped. HTML texts are written to the browser's cache folder
// first, which ClearCache empties.
// Relies on in_app_browser.h, platform/url_opener/system_handler.h and platform/overlay.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/screen.h"
#include "engine/input/pointer_blockers.h"
#include "engine/render/render_device.h"
#include "platform/browser/in_app_browser.h"
#include "platform/overlay/overlay_button.h"
#include "platform/url_opener/system_handler.h"

namespace platform::browser {

struct DesktopBrowserSettings {
    std::filesystem::path assetsRoot;
    std::filesystem::path cacheFolder;
    // Starts the handler; tests put a recorder here. Default: url_opener::SpawnDetached.
    url_opener::SystemHandler::Spawner launch;
    // Whether a display is there, asked once. Default: url_opener::HasDisplay.
    std::function<bool()> hasDisplay;
};

// $XDG_CACHE_HOME/hub/browser, or ~/.cache/hub/browser, or the temporary folder's hub-browser.
std::filesystem::path DefaultCacheFolder();

class DesktopBrowser : public InAppBrowser, public engine::Painter, public engine::PointerBlocker {
public:
    DesktopBrowser(engine::Engine& engine, DesktopBrowserSettings settings);
    ~DesktopBrowser() override;

    // Pixels, for the current screen and options; the bar is empty when it is hidden, the
    // page area is the rest of the window.
    engine::Rect BarArea() const;
    engine::Rect PageArea() const;
    engine::Rect CloseButtonArea() const;
    // What the bar's title shows for the open page.
    std::string BarTitle() const;

    void OnFrameBegin(engine::Engine&) override;
    int Layer() const override { return engine::kBrowserLayer; }
    void Paint(engine::DrawList& list) override;
    // While a page is open: its bar and its page area.
    bool BlocksPointer(glm::vec2 screenPoint) const override;
    std::string BlockerName() const override { return "Browser"; }

protected:
    void Present(const BrowserRequest& request) override;
    void Dismiss() override;
    void DropCache() override;

private:
    // A page that sticks to landscape (or portrait) turns the app while it is open.
    void KeepOrientation(const BrowserDisplayOptions& options);

    DesktopBrowserSettings settings;
    url_opener::SystemHandler handler;
    overlay::OverlayButton closeButton{engine::kBrowserLayer};
    std::string shownAddress;  // what the bar shows for "display the address"
    int htmlPages = 0;
    std::optional<engine::ScreenOrientation> orientationBefore;  // to restore on close
};

}  // namespace platform::browser
