/*
 * Adds up the first samplesNum spectrum values each frame and applies the clamped sum as the
 * pictures' x and y scale.
 */
#include "music/speakers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "music/spectrums_manager.h"

namespace music {

void Speakers::OnFirstFrame() {
    if (!specturmsManager) engine::Log::Info("Spectrums Manager is undefined in <i>" + GetObject().name + "</i>");
}

void Speakers::OnFrame() {
    const SpectrumsManager* manager = specturmsManager.Get();
    if (!manager) return;
    const std::vector<float>& samples = manager->samples;
    // When the buffer is not larger than samplesNum, as before the manager has sized it, the
    // previous scale stays.
    if (samplesNum >= 0 && static_cast<size_t>(samplesNum) < samples.size()) {
        float sum = 0.0f;
        for (int i = 0; i < samplesNum; ++i) sum += samples[static_cast<size_t>(i)] * scaleFactor;
        scale = sum;
    }
    // std::clamp needs its bounds in order, so a range of (2, 1) is treated as (2, 2).
    scale = std::clamp(scale, scaleRange.x, std::max(scaleRange.x, scaleRange.y));
    for (const auto& speaker : speakers) {
        if (engine::Object* s = speaker.Get()) s->transform.localScale = glm::vec3(scale, scale, 1.0f);
    }
}

}  // namespace music
