// The hub's sections and games: one table that feeds the start menu's buttons, the list of
// scenes in the build and the smoke tests, so a section appears everywhere by being listed
// once. A section whose scenes are not in the build yet leads to a "coming soon" screen.
// Relies on the engine's scene registry.
#pragma once

#include <span>
#include <string>

namespace engine {
class SceneRegistry;
}

namespace app {

inline constexpr const char* kBootstrapScene = "Bootstrap";

enum class SectionCategory { Catalogue, Music, Game };

// Which scene changer the section's menu button uses.
enum class SceneChangerKind { HyrjaMeRekllam, StartIlahi, StartRadio, StartLandscape, RotationLandscape };

// Adds a subsystem's scenes to the build.
using SceneRegistration = void (*)(engine::SceneRegistry&);

struct HubSection {
    const char* name;        // short identifier; the menu button is "Button_<name>"
    SectionCategory category;
    const char* label;       // shown on the menu button
    const char* startScene;  // the scene the button loads
    SceneChangerKind changer;
    SceneRegistration registerScenes;  // null while the subsystem is not part of the build
};

// Every section in menu order.
std::span<const HubSection> HubSections();
const HubSection* FindSection(const std::string& name);
// The heading shown above a category's buttons.
const char* CategoryLabel(SectionCategory category);

// Builds the scene list in build order: the bootstrap scene, "MainScene", each section's
// scenes, then a "coming soon" scene under every start scene that no section registered.
void RegisterHubScenes(engine::SceneRegistry& scenes);

}  // namespace app
