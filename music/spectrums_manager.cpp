/*
 * Sets up a row of bars on the first frame, then on each frame fills samples with the current
 * spectrum and stretches bar j by value j. InitSpectrums finds bars by prefix and number, so
 * calling it again reuses them instead of doubling the row. The height factor is split into sign
 * and size at the start; changing specturmHeightFactor alone later does not reach the bars.
 */
#include "music/spectrums_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_subsystem.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace music {

void SpectrumsManager::OnFirstFrame() {
    specturmHeightFactorSign = specturmHeightFactor < 0.0f ? -1.0f : 1.0f;
    specturmHeightFactorAbs = std::fabs(specturmHeightFactor);
    // A negative count gives an empty buffer, which makes OnFrame return early.
    samples.assign(static_cast<size_t>(std::max(0, numberOfSamples)), 0.0f);
    if (!audioSource) engine::Log::Warning("AudioSoruce is undefined in " + Italic());
    InitSpectrums();
}

void SpectrumsManager::InitSpectrums() {
    if (!specturmTemplate) {
        engine::Log::Warning("Spectrum template is undefined in " + Italic());
        return;
    }
    engine::Object* parent = spectrumParent.Get();
    if (!parent) {
        engine::Log::Warning("Spectrum parent is undefined in " + Italic());
        return;
    }
    const int count = std::max(0, spectrumsNumber);
    if (count != previousSpecturmNumber) {
        // -1 means nothing was built yet. Going from 65 bars to 60 destroys numbers 61 to 65.
        if (previousSpecturmNumber != -1 && previousSpecturmNumber > count) {
            for (int k = count + 1; k <= previousSpecturmNumber; ++k) {
                if (engine::Object* surplus = parent->FindChild(specturmPrefix + std::to_string(k))) {
                    GetEngine().Destroy(surplus);
                }
            }
        }
        previousSpecturmNumber = count;
        spectrums.assign(static_cast<size_t>(count), {});
    }
    const glm::vec3 spawn = spetrumSpawnPointTransform ? spetrumSpawnPointTransform->transform.Position() : glm::vec3(0.0f);
    const glm::vec3 barScale(specturmWidth, spectrumMinHeight, 1.0f);
    for (int j = 0; j < count; ++j) {
        const std::string name = specturmPrefix + std::to_string(j + 1);
        engine::Object* bar = parent->FindChild(name);
        // A surplus bar of an earlier build is going away at the end of this frame: not reused.
        if (bar && bar->IsGoingAway()) bar = nullptr;
        if (!bar) {
            bar = GetEngine().Instantiate(specturmTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // The slot keeps its empty handle, which OnFrame skips.
            if (!bar) continue;
            bar->name = name;
            bar->SetParent(parent);
            // Bars stand one width plus one gap apart: with 0.1 and 0.07 the third is 0.34 from
            // the spawn point. A reused bar keeps its position.
            bar->transform.SetPosition({spawn.x + (specturmWidth + xOffset) * static_cast<float>(j), spawn.y,
                                        parent->transform.Position().z});
        }
        if (auto* sprite = bar->GetComponent<engine::SpriteRenderer>()) sprite->color = spectrumColor;
        bar->transform.localScale = barScale;
        spectrums[static_cast<size_t>(j)] = bar;
    }
}

void SpectrumsManager::OnFrame() {
    if (!audioSource || samples.empty()) return;
    auto* audio = GetEngine().GetSubsystem<engine::AudioSubsystem>();
    if (!audio) return;
    audio->GetSpectrumData(samples, channel, window);
    // Bars beyond the number of samples have no value to follow and keep their height.
    const size_t bars = std::min(spectrums.size(), samples.size());
    for (size_t j = 0; j < bars; ++j) {
        engine::Object* bar = spectrums[j].Get();
        if (!bar) continue;
        // The minimum is applied before the sign, so downward bars have it too: factor -4 and
        // sample 0.001 give 0.004, raised to 0.02 and drawn as -0.02.
        const float height = std::max(specturmHeightFactorAbs * samples[j], spectrumMinHeight);
        bar->transform.localScale = glm::vec3(specturmWidth, specturmHeightFactorSign * height, 1.0f);
    }
}

}  // namespace music
