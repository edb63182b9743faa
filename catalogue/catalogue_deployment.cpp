#include "catalogue/catalogue_deployment.h"

#include "catalogue/local_file_opener.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "platform/browser/desktop_browser.h"
#include "platform/browser/local_page.h"
#include "platform/browser/recording_browser.h"

namespace catalogue {

void InstallCatalogue(engine::Engine& engine, engine::Renderer* renderer, const CatalogueDeployment& values,
                      BrowserKind browser) {
    if (auto* kept = engine.GetSubsystem<CatalogueDeploymentValues>()) {
        kept->values = values;
        return;
    }
    engine.AddSubsystem<CatalogueDeploymentValues>(values);
    if (engine.GetSubsystem<platform::browser::InAppBrowser>()) return;
    if (browser == BrowserKind::Recording) {
        engine.AddSubsystem<platform::browser::RecordingBrowser>(engine, platform::browser::DefaultAssetsRoot());
        return;
    }
    platform::browser::DesktopBrowserSettings settings;
    settings.assetsRoot = platform::browser::DefaultAssetsRoot();
    settings.cacheFolder = platform::browser::DefaultCacheFolder();
    if (browser == BrowserKind::DesktopDrawOnly) settings.hasDisplay = [] { return false; };
    auto& desktop = engine.AddSubsystem<platform::browser::DesktopBrowser>(engine, std::move(settings));
    // Both live as long as the engine, and no frame runs while it tears down.
    if (renderer) renderer->AddPainter(&desktop);
}

void ApplyDeployment(engine::Engine& engine, BrowserOpener& opener) {
    const auto* kept = engine.GetSubsystem<CatalogueDeploymentValues>();
    if (!kept) return;
    const auto entries = CatalogueEntries();
    for (size_t i = 0; i < entries.size() && i < kept->values.addresses.size(); ++i) {
        opener.*entries[i].field = kept->values.addresses[i];
    }
}

void ApplyDeployment(engine::Engine& engine, LocalFileOpener& opener) {
    const auto* kept = engine.GetSubsystem<CatalogueDeploymentValues>();
    if (!kept) return;
    std::string* texts[4] = {&opener.htmlToLoad, &opener.htmlToLoad2, &opener.htmlToLoad3, &opener.htmlToLoad4};
    for (size_t i = 0; i < 4; ++i) {
        if (kept->values.htmlTexts[i]) *texts[i] = *kept->values.htmlTexts[i];
    }
}

}  // namespace catalogue
