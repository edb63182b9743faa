#include "engine/backend/headless/headless_backend.h"

#include "engine/core/engine.h"

namespace engine {

void HeadlessBackend::Attach(Engine& engine) {
    // A phone-sized surface whose aspect follows the orientation, as the window does.
    Screen& screen = engine.screen;
    auto follow = [&screen] {
        if (screen.IsLandscape()) {
            screen.SetSize(960, 540);
        } else {
            screen.SetSize(540, 960);
        }
    };
    follow();
    screen.SetChangeListener(follow);
}

}  // namespace engine
