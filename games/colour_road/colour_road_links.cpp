/*
 * Looks addresses up in the deployment configuration and hands them to `OpenOutsideApp` even when
 * empty; an absent configuration counts as an empty address.
 */
#include "games/colour_road/colour_road_links.h"

#include <string>

#include "app/deployment_config.h"
#include "catalogue/links/link_addresses.h"
#include "catalogue/links/open_outside.h"
#include "engine/core/engine.h"

namespace colour_road {
namespace {
std::string Configured(const engine::Engine& engine, const char* key) {
    const auto* config = engine.GetSubsystem<app::DeploymentConfig>();
    return config ? config->GetString(key) : std::string();
}
}  // namespace

void OpenConfiguredLink(engine::Engine& engine, const char* configKey, const char* what) {
    catalogue::OpenOutsideApp(engine, Configured(engine, configKey), what);
}

void OpenThisAppsStorePage(engine::Engine& engine, const char* what) {
    const std::string store = Configured(engine, catalogue::kStoreWebAddressKey);
    const std::string package = Configured(engine, catalogue::kThisAppPackageKey);
    // Both parts are needed: if either is empty the whole address becomes empty, so a half-built
    // store address is never passed on.
    const std::string address = store.empty() || package.empty() ? "" : catalogue::StorePageAddress(store, package);
    catalogue::OpenOutsideApp(engine, address, what);
}

}  // namespace colour_road
