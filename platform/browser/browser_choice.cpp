/*
 * Picks one browser implementation from the engine's backend kind, the build flag and, for a
 * window, whether WebKit can open the display. Headless and WebKit return early; the remaining
 * cases fall through to the desktop browser, the only one registered here as a painter.
 */
#include "platform/browser/browser_choice.h"

#include <string>

#include "engine/backend/backend_table.h"
#include "engine/core/app_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "platform/browser/desktop_browser.h"
#include "platform/browser/local_page.h"
#include "platform/browser/recording_browser.h"
#ifdef HUB_HAVE_WEBKIT
#include "platform/browser/webkit/webkit_browser.h"
#endif

namespace platform::browser {

bool WebKitBrowserBuilt() {
#ifdef HUB_HAVE_WEBKIT
    return true;
#else
    return false;
#endif
}

InAppBrowser& InstallInAppBrowser(engine::Engine& engine, engine::Renderer* renderer) {
    // A backend name that does not parse counts as headless, so it gets the recording browser.
    const auto backend = engine::ParseBackendKind(engine.GetBackend().Name()).value_or(engine::BackendKind::Headless);
    const std::filesystem::path assets = engine::AssetsFolder();
    if (backend == engine::BackendKind::Headless) {
        engine::Log::Info("In-app browser: recording (headless run)");
        return engine.AddSubsystem<RecordingBrowser>(engine, assets);
    }
#ifdef HUB_HAVE_WEBKIT
    // Without a display this only warns and goes on to the shared desktop path below. An offscreen
    // run skips WebKit even when it is built in.
    if (backend == engine::BackendKind::Window) {
        if (WebKitDisplayAvailable()) {
            engine::Log::Info("In-app browser: WebKit");
            return engine.AddSubsystem<WebKitBrowser>(
                engine, WebKitBrowserSettings{assets, DefaultCacheFolder() / "webkit", DefaultBrowserDataFolder()});
        }
        engine::Log::Warning("In-app browser: WebKit cannot open the display; using the desktop fallback");
    }
#else
    if (backend == engine::BackendKind::Window) {
        engine::Log::Info("In-app browser: built without WebKit; using the desktop fallback");
    }
#endif
    DesktopBrowserSettings desktop{assets, DefaultCacheFolder(), {}, {}};
    // Offscreen runs are for screenshots: they draw the bar but start no outside program.
    if (backend == engine::BackendKind::Offscreen) desktop.hasDisplay = [] { return false; };
    engine::Log::Info(std::string("In-app browser: desktop fallback (") + engine::ToString(backend) + ")");
    auto& browser = engine.AddSubsystem<DesktopBrowser>(engine, std::move(desktop));
    if (renderer) renderer->AddPainter(&browser);
    return browser;
}

// The two types are not related by inheritance, so the cast has to look at the real object at run
// time. It gives null for a browser that is not also a painter.
engine::Painter* PainterOf(InAppBrowser& browser) { return dynamic_cast<engine::Painter*>(&browser); }

}  // namespace platform::browser
