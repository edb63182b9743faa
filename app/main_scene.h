// "MainScene", the start menu: the hub's title and one large button per section and game of
// app/hub_sections.h, grouped by category in a scrolling list that fits a portrait screen.
// Each button is "Canvas/Menu/Content/Grid_<category>/Button_<section>" and goes through the
// section's scene changer. Relies on the UI toolkit and the app shell's components.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

struct HubSection;

void BuildMainScene(engine::Engine& engine);
// The object path of a section's menu button.
std::string MenuButtonPath(const HubSection& section);

}  // namespace app
