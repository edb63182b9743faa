// Simple CPU particles in world space, advanced with game time: continuous emission at a
// rate and/or a burst when playing starts, a start speed, size, colour and lifetime, gravity,
// and colour and size over each particle's life. Particles face the camera as squares
// (tinted texture, or plain colour without one). Randomness comes from the engine's source.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/render/world_renderer.h"

namespace engine {

class ParticleEmitter : public WorldRenderer {
public:
    // --- emission ---
    float emissionRate = 10.0f;  // particles per game second while playing
    int burstCount = 0;          // emitted at once each time playing starts
    float duration = 5.0f;       // game seconds of emission per play (looping plays repeat)
    bool looping = true;
    bool playOnStart = true;     // starts playing at the component's first frame
    int maxParticles = 1000;

    // --- each particle ---
    float startLifetime = 1.0f;  // game seconds
    float startSpeed = 5.0f;     // world units per second
    float startSize = 1.0f;      // world units (edge of the square)
    Color startColor{1.0f};
    // Particles leave along the object's up (+y) within this half-angle; 180 means every direction.
    float spreadDegrees = 25.0f;
    glm::vec3 gravity{0.0f};  // world units per second squared
    // Colour multipliers spread evenly over a particle's life (first at birth, last at death); empty: none.
    std::vector<Color> colorOverLifetime;
    float endSizeScale = 1.0f;  // size multiplier at death, reached linearly
    std::shared_ptr<Texture> texture;

    // Starts (or restarts) emitting; the burst goes out at once.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every particle now.
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Collect(WorldPass& pass) const override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    void Advance(float seconds);
    Color LifeColor(float t) const;

    std::vector<Particle> particles;
    bool playing = false;
    bool startedOnce = false;
    float playTime = 0.0f;
    float emitDebt = 0.0f;  // fractional particles owed to the rate
};

}  // namespace engine
