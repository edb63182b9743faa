// Sends the back key (Escape on the desktop) to the start menu: placed in section scenes so
// that no screen is a dead end. Relies on the engine's input and scene registry.
#pragma once

#include "engine/core/component.h"

namespace app {

class BackToMainScene : public engine::Component {
protected:
    void OnFrame() override;
};

}  // namespace app
