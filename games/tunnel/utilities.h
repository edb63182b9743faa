// Screen-size and pointer helpers of the tunnel game: the world size an orthographic camera
// shows, and presses and releases of the mouse's primary button or of a finger by index.
// Relies on the engine's Camera and InputState.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class InputState;
}  // namespace engine

namespace tunnel {

class Utilities {
public:
    // World units across and up the camera's view (2 × orthographic size × aspect, 2 × size).
    static float WorldWidth(const engine::Camera& camera);
    static float WorldHeight(const engine::Camera& camera);
    // Index 0: the primary mouse button went down (up) this frame. Any index: touch number
    // `index` exists and has just begun (ended).
    static bool MouseDown(const engine::InputState& input, int index);
    static bool MouseUp(const engine::InputState& input, int index);
    // The position of touch `index` in screen pixels; (0, 0) when there are fewer touches.
    static glm::vec2 MousePosition(const engine::InputState& input, int index);
};

}  // namespace tunnel
