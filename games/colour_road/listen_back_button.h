// The back key in the colour-road game: during a run it pauses, on the lost screen it goes
// home to the start screen; in the other states it does nothing (the start screen has its
// own home button).
#pragma once

#include "engine/core/component.h"

namespace colour_road {

class ListenBackButton : public engine::Component {
protected:
    void OnFrame() override;
};

}  // namespace colour_road
