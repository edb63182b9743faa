// Pointer events of the UI: what a handler receives, and the handler interfaces that UI
// components implement (a component may implement several). The UiSystem delivers each event
// to the first object, from the hit element upwards, that has a component handling it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

// The mouse pointer's id; touches use their finger id (0 and up).
constexpr int kMousePointer = -1;

struct PointerEvent {
    int pointerId = kMousePointer;
    int button = 0;                     // mouse button; 0 for touches
    glm::vec2 position{0.0f};           // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};              // screen pixels moved since the last event of this pointer
    glm::vec2 pressPosition{0.0f};      // where the press began
    float canvasScale = 1.0f;           // screen pixels per reference pixel of the pressed canvas
    Object* hitObject = nullptr;        // element under the pointer now (valid during the call)
    glm::vec3 worldPosition{0.0f};      // where the pointer meets the scene object under it, if any
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Goes to the element that received the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release on the same element, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
    // False lets the click go on to an ancestor (an event trigger with no click action).
    virtual bool HandlesClick() const { return true; }
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// A drag begins once the pressed pointer has moved past the threshold; OnDrag follows in the
// same frame and every frame the pointer moves; OnEndDrag comes with the release.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    // False lets the drag go on to an ancestor (an event trigger with no drag action).
    virtual bool HandlesDrag() const { return true; }
};

}  // namespace engine
