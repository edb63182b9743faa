// Where the game's link buttons lead: addresses from the deployment configuration, opened
// outside the app. A missing address is logged and opens nothing. Relies on the app's
// deployment configuration and the catalogue's outside-the-app opener.
#pragma once

namespace engine {
class Engine;
}

namespace colour_road {

// Opens the address stored under `configKey`; `what` names the button in the log.
void OpenConfiguredLink(engine::Engine& engine, const char* configKey, const char* what);
// Opens this app's page in the store (where it is rated).
void OpenThisAppsStorePage(engine::Engine& engine, const char* what);

}  // namespace colour_road
