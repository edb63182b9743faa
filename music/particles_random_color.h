// Gives the particle effect on its object a new random start colour every `sleepTime`
// seconds of game time while `isRunning`. Relies on the engine's particle emitter and random source.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_emitter.h"

namespace music {

class ParticlesRandomColor : public engine::Component {
public:
    engine::Handle<engine::ParticleEmitter> ps;  // the own object's when unset
    float alpha = 126.0f;  // 0..255
    bool isRunning = false;
    float sleepTime = 0.5f;  // seconds

protected:
    void OnFirstFrame() override;

private:
    engine::Sequence Recolour();
};

}  // namespace music
