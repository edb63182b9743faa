// The loudspeaker pictures: scaled each frame by the sum of the lowest spectrum values of a
// SpectrumsManager, limited to a range, so they swell with the bass. Relies on the manager's
// samples only.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace music {

class SpectrumsManager;

class Speakers : public engine::Component {
public:
    int samplesNum = 15;
    float scaleFactor = 1.0f;
    glm::vec2 scaleRange{1.0f, 1.0f};  // (min, max)
    engine::Handle<SpectrumsManager> specturmsManager;
    std::vector<engine::Handle<engine::Object>> speakers;
    float scale = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace music
