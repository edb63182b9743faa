// The one way out of every puzzle game: a back button at Canvas/Back, kept above every panel
// of the scene so it works in any state (also while game time is stopped), and the back key.
// Both set the time scale back to 1, since a game may leave it at 0, and load the start menu.
// Relies on the engine's UI builder and scene registry.
#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace puzzles {

inline constexpr const char* kMenuScene = "MainScene";

void GoToMenu(engine::Engine& engine);

// On the back button: answers the back key and stays the canvas's last child, drawn on top.
class WayOut : public engine::Component {
protected:
    void OnFrame() override;
    void OnAfterFrame() override;
};

// Adds the button "Back" to `canvas` (the scene's "Canvas") in its top-left corner.
engine::Object& AddWayOut(engine::Engine& engine, engine::Object& canvas, engine::Color color);

}  // namespace puzzles
