// The full-screen fade behind every screen change: covers the screen, calls back while it is
// covered, then uncovers it. Real time throughout, so it also plays while the game is paused.
// A second fade started during one runs alongside it. Relies on a UI image over everything.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiImage;
}

namespace colour_road {

class FaderControl : public engine::Component {
public:
    using Callback0 = std::function<void()>;

    // The cover; a fade changes only its alpha. It must not be a raycast target.
    engine::Handle<engine::UiImage> image;
    // Seconds of each half (cover, then uncover).
    float durationFade = 0.25f;

    void Fade(Callback0 fn = {});
    engine::Sequence StartFade(Callback0 fn);
    // Switches the drawing of the cover on or off.
    void SetActive(bool isActive);
    void Reset() {}
};

}  // namespace colour_road
