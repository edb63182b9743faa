/*
 * Runs a single sequence from the first frame that recolours an emitter and then sleeps. Clearing
 * isRunning ends it at the next wake-up, and setting it again later does not restart it.
 */
#include "music/particles_random_color.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace music {

void ParticlesRandomColor::OnFirstFrame() { StartSequence(Recolour()); }

engine::Sequence ParticlesRandomColor::Recolour() {
    while (isRunning) {
        // The own emitter must exist even when ps is set, otherwise this turn changes nothing.
        if (auto* own = GetObject().GetComponent<engine::ParticleEmitter>()) {
            engine::ParticleEmitter* effect = ps ? ps.Get() : own;
            engine::Random& random = GetEngine().random;
            const float r = static_cast<float>(random.Range(0, 255));
            const float g = static_cast<float>(random.Range(0, 255));
            const float b = static_cast<float>(random.Range(0, 255));
            // Alpha shares the 0 to 255 scale, so the default 126 becomes about 0.49.
            effect->startColor = engine::Color{r, g, b, alpha} / 255.0f;
        }
        co_await engine::WaitSeconds{sleepTime};
    }
}

}  // namespace music
