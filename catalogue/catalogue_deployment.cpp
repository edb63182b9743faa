/*
 * Carries the configured addresses and HTML texts from startup to the catalogue components.
 * InstallCatalogue stores them in an engine subsystem, and the ApplyDeployment overloads later
 * copy them onto one component at a time. A component that was filled before a new
 * InstallCatalogue call keeps its old strings until ApplyDeployment runs on it again.
 */
#include "catalogue/catalogue_deployment.h"

#include "catalogue/local_file_opener.h"
#include "engine/core/engine.h"
#include "platform/browser/browser_choice.h"
#include "platform/browser/in_app_browser.h"

namespace catalogue {

void InstallCatalogue(engine::Engine& engine, engine::Renderer* renderer, const CatalogueDeployment& values) {
    // A repeated call ends here, so it neither adds a second subsystem nor looks at the browser.
    if (auto* kept = engine.GetSubsystem<CatalogueDeploymentValues>()) {
        kept->values = values;
        return;
    }
    engine.AddSubsystem<CatalogueDeploymentValues>(values);
    if (!engine.GetSubsystem<platform::browser::InAppBrowser>()) platform::browser::InstallInAppBrowser(engine, renderer);
}

void ApplyDeployment(engine::Engine& engine, BrowserOpener& opener) {
    const auto* kept = engine.GetSubsystem<CatalogueDeploymentValues>();
    if (!kept) return;
    const auto entries = CatalogueEntries();
    // Pairs address i with row i, so the list must be in table order. The second bound lets a
    // shorter list fill just the first rows. An empty address is copied too and replaces the
    // field's default.
    for (size_t i = 0; i < entries.size() && i < kept->values.addresses.size(); ++i) {
        opener.*entries[i].field = kept->values.addresses[i];
    }
}

void ApplyDeployment(engine::Engine& engine, LocalFileOpener& opener) {
    const auto* kept = engine.GetSubsystem<CatalogueDeploymentValues>();
    if (!kept) return;
    // Lines the four members up with the indices of htmlTexts, in the order of kHtmlKeys. Unlike
    // the addresses, an unset text leaves its member untouched.
    std::string* texts[4] = {&opener.htmlToLoad, &opener.htmlToLoad2, &opener.htmlToLoad3, &opener.htmlToLoad4};
    for (size_t i = 0; i < 4; ++i) {
        if (kept->values.htmlTexts[i]) *texts[i] = *kept->values.htmlTexts[i];
    }
}

}  // namespace catalogue
