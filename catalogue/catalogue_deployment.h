// The catalogue's part of the deployment configuration: one address per entry under
// "catalogue.<field>" ("catalogue.pageToOpenTelegrafi") and the local opener's four HTML
// texts under "catalogue.htmlToLoad" ... "catalogue.htmlToLoad4". InstallCatalogue keeps them
// for the catalogue scenes and installs the in-app browser the run needs.
// Relies on the catalogue table, the browser stand-ins and platform/deployment.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_entries.h"
#include "engine/core/subsystem.h"
#include "platform/deployment/required_keys.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace catalogue {

class LocalFileOpener;

struct CatalogueDeployment {
    std::vector<std::string> addresses;  // in table order; "" where the key is missing
    // Unset: the opener keeps its own default text.
    std::array<std::optional<std::string>, 4> htmlTexts;
};

inline constexpr const char* kHtmlKeys[4] = {"catalogue.htmlToLoad", "catalogue.htmlToLoad2",
                                             "catalogue.htmlToLoad3", "catalogue.htmlToLoad4"};

template <class Config>
CatalogueDeployment ReadCatalogueDeployment(const Config& config) {
    const platform::deployment::RequiredKeys<Config> keys(config);
    CatalogueDeployment d;
    for (const CatalogueEntry& entry : CatalogueEntries()) d.addresses.push_back(keys.String("catalogue." + FieldName(entry)));
    for (size_t i = 0; i < d.htmlTexts.size(); ++i) {
        if (config.Has(kHtmlKeys[i])) d.htmlTexts[i] = config.GetString(kHtmlKeys[i], "");
    }
    return d;
}

class CatalogueDeploymentValues : public engine::Subsystem {
public:
    explicit CatalogueDeploymentValues(CatalogueDeployment values) : values(std::move(values)) {}
    CatalogueDeployment values;
};

// Keeps the values and, when the engine has no in-app browser yet, installs the one the run
// calls for (platform/browser/browser_choice.h; one that draws over the hub goes on the
// renderer, when one is given). Calling it again replaces the kept values only.
void InstallCatalogue(engine::Engine& engine, engine::Renderer* renderer, const CatalogueDeployment& values);
// Copies the kept addresses (or texts) onto a component; without installed values it keeps
// its own defaults.
void ApplyDeployment(engine::Engine& engine, BrowserOpener& opener);
void ApplyDeployment(engine::Engine& engine, LocalFileOpener& opener);

}  // namespace catalogue
