// Views drawn over the app (an ad, the in-app browser) take the pointer where they are on
// screen, as a view over the app does on a phone: nothing drawn beneath them sees a press
// there. The UI system asks before it raycasts, and an overlay asks before it reacts to its
// own buttons, so a tap reaches only the topmost thing under it. Layers are the painter
// layers (engine/render/render_device.h).
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class PointerBlocker {
public:
    virtual ~PointerBlocker() = default;
    // The layer it is drawn at; it hides the pointer from everything drawn below.
    virtual int Layer() const = 0;
    // Whether it takes a pointer at this screen point now; false whenever it is not shown.
    virtual bool BlocksPointer(glm::vec2 screenPoint) const = 0;
    // What it is called where a report says what took a press ("AdBanner").
    virtual std::string BlockerName() const = 0;
};

class PointerBlockers {
public:
    // A blocker stays registered until removed, and must be removed before it goes away.
    void Add(PointerBlocker& blocker);
    void Remove(PointerBlocker& blocker);
    // Whether a blocker drawn above `layer` takes the point.
    bool Covers(glm::vec2 screenPoint, int layer) const;
    // The highest-drawn blocker above `layer` that takes the point, or none.
    const PointerBlocker* TopmostAt(glm::vec2 screenPoint, int layer) const;

private:
    std::vector<PointerBlocker*> blockers;
};

}  // namespace engine
