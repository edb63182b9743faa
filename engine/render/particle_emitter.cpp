/*
 * Simulates particles on the CPU and draws each as a square facing the camera. Advance first moves
 * and ages the existing particles and drops the expired ones, then emits, so new particles start
 * moving with the next step and a full emitter regains room before it adds more. Collect only
 * reads the list. Positions are in world space, so moving the object does not drag along particles
 * already out.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/world_pass.h"

namespace engine {

// The first frame rather than creation, so that fields set right after AddComponent count.
void ParticleEmitter::OnFirstFrame() {
    // A Play call made before the first frame, even one followed by Stop, is not overridden here.
    if (playOnStart && !startedOnce) Play();
}

void ParticleEmitter::Play() {
    startedOnce = true;
    playing = true;
    playTime = 0.0f;
    emitDebt = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleEmitter::Stop() { playing = false; }

void ParticleEmitter::Clear() { particles.clear(); }

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Random& random = GetEngine().random;
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    // What does not fit is dropped, not queued: with 995 of 1000 out, Emit(10) adds 5.
    const int room = std::max(0, maxParticles - static_cast<int>(particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        // A uniform direction in the cone around +y: cos of the angle uniform in [cos spread, 1].
        const float cosAngle = 1.0f - random.Value() * (1.0f - std::cos(spread));
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const float around = random.Range(0.0f, 2.0f * 3.14159265f);
        const glm::vec3 local{sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around)};
        // The lower limit on the lifetime keeps age / lifetime in Collect from dividing by zero.
        particles.push_back({origin, rotation * local * startSpeed, startColor, startSize, 0.0f,
                             std::max(startLifetime, 1e-3f)});
    }
}

void ParticleEmitter::OnFrame() { Advance(GetEngine().time.DeltaTime()); }

void ParticleEmitter::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (Particle& p : particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing) return;
    playTime += seconds;
    float emitting = seconds;
    if (!looping && playTime >= duration) {
        // Only the part of the step before the end counts: with duration 5, a step of 0.3 from 4.9
        // to 5.2 emits for 0.1 seconds.
        emitting = std::max(0.0f, seconds - (playTime - duration));
        playing = false;
    } else if (looping && duration > 0.0f && playTime >= duration) {
        playTime = std::fmod(playTime, duration);
        if (burstCount > 0) Emit(burstCount);
    }
    // The fraction carries over, so low rates work with short steps: rate 10 and steps of 0.25 owe
    // 2.5, which emits 2, then 3.0, which emits 3.
    emitDebt += std::max(0.0f, emissionRate) * emitting;
    const int whole = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(whole);
    Emit(whole);
}

Color ParticleEmitter::LifeColor(float t) const {
    if (colorOverLifetime.empty()) return Color(1.0f);
    if (colorOverLifetime.size() == 1) return colorOverLifetime.front();
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colorOverLifetime.size() - 1);
    // The cap keeps i + 1 in range at t = 1. With three colours, t = 0.75 gives x = 1.5, halfway
    // between the second and third.
    const size_t i = std::min(static_cast<size_t>(x), colorOverLifetime.size() - 2);
    const float f = x - static_cast<float>(i);
    return colorOverLifetime[i] + (colorOverLifetime[i + 1] - colorOverLifetime[i]) * f;
}

void ParticleEmitter::Collect(WorldPass& pass) const {
    if (particles.empty()) return;
    const Transform& cam = pass.GetCamera().GetTransform();
    const glm::vec3 right = cam.Right(), up = cam.Up();
    // Clockwise as the camera sees it: bottom left, top left, top right, then bottom left, top
    // right, bottom right.
    static constexpr int kIndices[6] = {0, 3, 2, 0, 2, 1};
    for (const Particle& p : particles) {
        const float life = p.age / p.lifetime;
        const float half = 0.5f * p.size * (1.0f + (endSizeScale - 1.0f) * life);
        const Color c = p.color * LifeColor(life);
        const WorldVertex quad[4] = {
            {p.position - right * half - up * half, c, {0, 0}},
            {p.position + right * half - up * half, c, {1, 0}},
            {p.position + right * half + up * half, c, {1, 1}},
            {p.position - right * half + up * half, c, {0, 1}},
        };
        WorldPass::TriangleOptions options;
        options.depth = pass.SortDepth(p.position);
        pass.AddTriangles(sortingOrder, texture.get(), quad, kIndices, options);
    }
}

}  // namespace engine
