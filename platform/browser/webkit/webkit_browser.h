// The in-app browser on WebKitGTK: each request opens a GTK window of its own over the hub's
// window with a WebKitWebView and, unless `hidesTopBar`, the top bar the options describe
// (close button, back and forward, title or address, loading spinner). Calls return at once;
// the GTK main loop is pumped a bounded number of times at the start of each hub frame, so
// pages load and streams play while the hub keeps rendering. Escape (or the hub's back key)
// closes it unless `androidBackButtonCustomBehaviour` hands the key to the app.
// Relies on platform/browser (interface, local page resolver), GTK 3 and webkit2gtk-4.1.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/browser/in_app_browser.h"

// GTK and WebKit types, forward-declared so that users of this header need not include them.
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace platform::browser {

struct WebKitBrowserSettings {
    std::filesystem::path assetsRoot;
    // WebKit's caches (cleared by ClearCache) and its site data (cookies, local storage).
    std::filesystem::path cacheFolder;
    std::filesystem::path dataFolder;
    // Main-context iterations at most per hub frame, so a busy page cannot stall the hub.
    int pumpBudget = 200;
};

// $XDG_DATA_HOME/hub/browser, or ~/.local/share/hub/browser, or the temporary folder's
// hub-browser-data.
std::filesystem::path DefaultBrowserDataFolder();

// True when GTK could open the display (tried once per process; later calls repeat it).
bool WebKitDisplayAvailable();

class WebKitBrowser : public InAppBrowser {
public:
    // Needs WebKitDisplayAvailable(); without it every request is logged and nothing shows.
    WebKitBrowser(engine::Engine& engine, WebKitBrowserSettings settings);
    ~WebKitBrowser() override;
    WebKitBrowser(const WebKitBrowser&) = delete;
    WebKitBrowser& operator=(const WebKitBrowser&) = delete;

    void OnFrameBegin(engine::Engine& engine) override;

    // The open page's window and view; null while closed.
    GtkWidget* Window() const;
    WebKitWebView* View() const;
    // What the top bar's title shows (the address when `displayURLAsPageTitle`); empty while
    // closed. The bar itself may be hidden.
    std::string BarTitle() const;
    bool BarShown() const;
    bool Loading() const;
    // Loads that reached their end (finished or failed) since the browser was made.
    int FinishedLoads() const;
    // ClearCache calls whose clearing has completed.
    int CompletedCacheClears() const;

protected:
    void Present(const BrowserRequest& request) override;
    void Dismiss() override;
    void DropCache() override;

private:
    struct Gtk;
    WebKitBrowserSettings settings;
    std::unique_ptr<Gtk> gtk;
};

}  // namespace platform::browser
