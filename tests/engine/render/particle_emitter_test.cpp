/*
 * Checks how particles are born, age and die as frames run, and how they reach the screen as
 * quads. The fixture's harness advances 0.1 s a frame and its emitters give particles 0.5 s to
 * live, so expected counts follow from the number of frames run.
 */
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::ParticleEmitter;

class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitter* Make(float rate, int burst, bool playOnStart = true) {
        auto* emitter = h.Engine().CreateObject("Effect")->AddComponent<ParticleEmitter>();
        emitter->emissionRate = rate;
        emitter->burstCount = burst;
        emitter->startLifetime = 0.5f;
        emitter->playOnStart = playOnStart;
        return emitter;
    }
    testsupport::EngineHarness h{0.1};
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    ParticleEmitter* e = Make(20.0f, 5);
    EXPECT_FALSE(e->IsPlaying());      // playing starts with its first frame
    h.Run(1);                          // the burst, then 0.1 s at 20 per second
    EXPECT_TRUE(e->IsPlaying());
    // The burst of 5 plus 0.1 * 20 = 2 from the rate.
    EXPECT_EQ(e->ParticleCount(), 7);
    h.Run(5);                          // the burst has died, the rate keeps 10 alive
    EXPECT_EQ(e->ParticleCount(), 10);
    e->Stop();
    EXPECT_FALSE(e->IsPlaying());
    h.Run(1);
    // Of the ten, the two oldest reach their lifetime in this frame.
    EXPECT_EQ(e->ParticleCount(), 8);  // no new ones; the old ones live on
    h.Run(5);
    EXPECT_EQ(e->ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, EmitHonoursTheCapAndFrozenTimeFreezesParticles) {
    ParticleEmitter* e = Make(0.0f, 0, false);
    e->maxParticles = 3;
    h.Run(1);
    EXPECT_FALSE(e->IsPlaying());
    // Emitting by hand works while the emitter is not playing, but only up to the cap.
    e->Emit(10);
    EXPECT_EQ(e->ParticleCount(), 3);
    h.Engine().time.SetTimeScale(0.0f);
    // Twenty frames would be 2 s, four lifetimes, if the particles aged at normal speed.
    h.Run(20);
    EXPECT_EQ(e->ParticleCount(), 3);
    h.Engine().time.SetTimeScale(1.0f);
    h.Run(6);
    EXPECT_EQ(e->ParticleCount(), 0);
    e->Emit(2);
    e->Clear();
    EXPECT_EQ(e->ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, DrawsOneCameraFacingQuadPerParticleInItsColour) {
    rendertest::RecordingDevice device;
    h.Engine().AddSubsystem<engine::Renderer>(h.Engine(), &device);
    engine::Object* cam = h.Engine().CreateObject("Camera");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>();
    ParticleEmitter* e = Make(0.0f, 0, false);
    e->startColor = {0, 1, 0, 1};
    // This multiplies the start colour: green stays 1, while alpha runs from 1 to 0 over the
    // particle's life.
    e->colorOverLifetime = {engine::Color(1.0f), engine::Color(1, 1, 1, 0)};
    e->startSpeed = 0.0f;
    e->startSize = 1.0f;
    e->Emit(4);
    h.Run(1);  // 0.1 of 0.5 s: alpha 0.8
    const auto tris = rendertest::Triangles(device.last);
    // Four particles of two triangles each.
    ASSERT_EQ(tris.size(), 8u);
    for (const auto& t : tris) {
        EXPECT_NEAR(t.v[0].color.a, 0.8f, 1e-4f);
        EXPECT_EQ(t.v[0].color.g, 1.0f);
        // One world unit spans 96 pixels in this view, and a triangle is half of the unit quad.
        EXPECT_NEAR(rendertest::Area(t), 96.0f * 96.0f / 2.0f, 0.5f);
    }
}

}  // namespace
