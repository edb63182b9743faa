// Fits a unit quad to the main camera's orthographic view at its first frame.
#pragma once

#include "engine/core/component.h"

namespace colour_road {

class BgScale : public engine::Component {
protected:
    void OnFirstFrame() override;
};

}  // namespace colour_road
