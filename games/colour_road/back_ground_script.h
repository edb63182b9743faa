// The background panel behind the screens; shown or hidden, nothing more.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace colour_road {

class BackGroundScript : public engine::Component {
public:
    void Reset(bool isActive) { SetActive(isActive); }
    void SetActive(bool isActive) { GetObject().SetActive(isActive); }
};

}  // namespace colour_road
