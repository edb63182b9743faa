// This frame's input: mouse buttons and position, touches, and a few keys (the back key is
// Escape on the desktop and the back button on a phone). Backends and the automation driver
// feed it with InputEvents; "went down"/"went up" edges hold for exactly one frame.
// Positions are screen pixels, origin bottom left, y up.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <variant>
#include <vector>

namespace engine {

enum class Key { Back, Space, Return, Left, Right, Up, Down, Count };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct MouseButtonEvent { int button; bool down; glm::vec2 position; };
struct MouseMoveEvent { glm::vec2 position; };
struct KeyEvent { Key key; bool down; };
struct TouchEvent { int fingerId; TouchPhase phase; glm::vec2 position; };
using InputEvent = std::variant<MouseButtonEvent, MouseMoveEvent, KeyEvent, TouchEvent>;

class InputState {
public:
    bool GetMouseButtonDown(int button) const { return Valid(button) && mouseDown[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && mouseHeld[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && mouseUp[button]; }
    glm::vec2 MousePosition() const { return mousePosition; }

    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }

    bool GetKeyDown(Key key) const { return keyDown[Index(key)]; }
    bool GetKey(Key key) const { return keyHeld[Index(key)]; }
    bool GetKeyUp(Key key) const { return keyUp[Index(key)]; }
    // Takes this frame's press of `key` for the caller: true if it went down, and nobody
    // reading after this call sees it go down. The topmost overlay takes the back key so the
    // screen beneath does not also act on it.
    bool ConsumeKeyDown(Key key);

    // Frame loop: drop last frame's edges and ended touches, mark the rest stationary.
    void BeginFrame();
    void Apply(const InputEvent& event);

private:
    static bool Valid(int button) { return button >= 0 && button < 3; }
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::array<bool, 3> mouseDown{}, mouseHeld{}, mouseUp{};
    glm::vec2 mousePosition{0.0f};
    std::vector<Touch> touches;
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> keyDown{}, keyHeld{}, keyUp{};
};

}  // namespace engine
