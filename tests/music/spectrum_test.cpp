// The visualiser against the real mixer output: silence gives minimum bars, a 1 kHz tone
// raises the bar of its band most, a negative height factor mirrors the bars, loudspeakers
// freeze when asked for more samples than there are, and the particle colour holds still
// while recolouring is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "music/particles_random_color.h"
#include "music/speakers.h"
#include "music/spectrums_manager.h"
#include "tests/support/engine_harness.h"

namespace {

using music::SpectrumsManager;

// The expected peak bar in the tone test is worked out from this rate, so another rate would move
// it.
constexpr int kRate = engine::Mixer::kDefaultRate;

// Mono tone at half amplitude. The tests ask for 2 s of 1000 Hz or 40 Hz, which is 2000 or 80
// whole cycles, so the looped clip joins without a jump that would spread into other bands.
std::shared_ptr<engine::AudioClip> Sine(float hz, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * hz * i / kRate);
    return engine::AudioClip::FromSamples("sine", std::move(samples), 1, kRate);
}

class SpectrumTest : public ::testing::Test {
protected:
    SpectrumTest() { harness.Engine().AddSubsystem<engine::AudioSubsystem>(); }

    // Fields are set while the scene is being built. spectrumsNumber is left alone, so the 65 bars
    // seen by the first test are the component's own default.
    SpectrumsManager* AddManager(engine::Engine& e, const std::string& name, float factor, engine::AudioSource* source) {
        auto* m = e.CreateObject(name)->AddComponent<SpectrumsManager>();
        m->numberOfSamples = 1024;
        m->specturmHeightFactor = factor;
        m->audioSource = source;
        m->spectrumParent = e.CreateObject(name + "Bars");
        // A factory, not a shared object: each call makes a new bar, which the manager then names
        // and places.
        m->specturmTemplate = [](engine::Engine& engine) {
            engine::Object* bar = engine.CreateObject("Bar");
            bar->AddComponent<engine::SpriteRenderer>();
            return bar;
        };
        return m;
    }

    // Scene: a source (playing `clip` when given) and two managers, heights +4 and -4.
    void Boot(std::shared_ptr<engine::AudioClip> clip) {
        // Both managers listen to the same source, so their bars can be compared one by one. The
        // raw pointers kept in the fixture are good only while this scene lives.
        harness.Boot("Spectrum", [this, clip](engine::Engine& e) {
            auto* source = e.CreateObject("Source")->AddComponent<engine::AudioSource>();
            if (clip) {
                source->SetClip(clip);
                source->SetLoop(true);
                source->Play();
            }
            up = AddManager(e, "Up", 4.0f, source);
            down = AddManager(e, "Down", -4.0f, source);
        });
        // Heights mean something only after frames have run: the analysis window of 2048 samples
        // alone is about 46 ms of sound.
        harness.Run(30);
    }

    // The result keeps its sign, so a mirrored bar gives a negative height.
    static float Height(const SpectrumsManager& m, size_t bar) { return m.spectrums[bar]->transform.localScale.y; }

    testsupport::EngineHarness harness;
    SpectrumsManager* up = nullptr;
    SpectrumsManager* down = nullptr;
};

TEST_F(SpectrumTest, BarsAreBuiltOnceNamedAndPlacedInARow) {
    Boot(nullptr);
    ASSERT_EQ(up->spectrums.size(), 65u);
    EXPECT_EQ(up->spectrums[0]->name, "Specturm1");
    EXPECT_EQ(up->spectrums[64]->name, "Specturm65");
    // Names count from 1 but positions from 0: bar j stands at j * 0.17, so index 10, named
    // Specturm11, is at 1.7.
    EXPECT_NEAR(up->spectrums[10]->transform.Position().x, 10 * (0.1f + 0.07f), 1e-5f);
    EXPECT_EQ(up->spectrumParent->ChildCount(), 65);

    up->spectrumsNumber = 40;
    // A second call must replace the first row; if it only added bars, the parent would hold 105
    // children instead of 40.
    up->InitSpectrums();
    harness.Run(1);
    EXPECT_EQ(up->spectrumParent->ChildCount(), 40);
    EXPECT_EQ(up->spectrumParent->FindChild("Specturm41"), nullptr);
}

TEST_F(SpectrumTest, SilenceKeepsEveryBarAtTheMinimumHeight) {
    Boot(nullptr);
    for (size_t j = 0; j < up->spectrums.size(); ++j) {
        EXPECT_FLOAT_EQ(Height(*up, j), 0.02f) << j;
        EXPECT_FLOAT_EQ(Height(*down, j), -0.02f) << j;
    }
}

TEST_F(SpectrumTest, AToneRaisesTheBarOfItsBandAndANegativeFactorMirrorsIt) {
    Boot(Sine(1000.0f, 2.0f));
    // 1024 bands over 2048 samples at 44.1 kHz: 21.5 Hz a band, so 1 kHz lies in band 46.
    const auto& bars = up->spectrums;
    size_t peak = 0;
    // The strict comparison keeps the lowest index on a tie, so a flat row would give 0 and fail
    // the check for 46.
    for (size_t j = 1; j < bars.size(); ++j) {
        if (Height(*up, j) > Height(*up, peak)) peak = j;
    }
    EXPECT_EQ(peak, 46u);
    EXPECT_GT(Height(*up, peak), 1.0f);
    for (size_t j = 0; j < bars.size(); ++j) EXPECT_FLOAT_EQ(Height(*down, j), -Height(*up, j)) << j;
}

TEST_F(SpectrumTest, SpeakersFreezeWhenAskedForMoreSamplesThanThereAre) {
    // 40 Hz lies near 1.9 bands of 21.5 Hz, which puts the energy at the very start of the
    // spectrum.
    Boot(Sine(40.0f, 2.0f));
    engine::Engine& e = harness.Engine();
    engine::Object* cone = e.CreateObject("Cone");
    auto* speakers = e.CreateObject("Speakers")->AddComponent<music::Speakers>();
    speakers->specturmsManager = up;
    speakers->speakers.emplace_back(cone);
    speakers->scaleFactor = 10.0f;
    // The lower limit is 1, so a scale above 1 must come from the sound and not from the limit.
    speakers->scaleRange = {1.0f, 30.0f};
    harness.Run(2);
    const float swelled = speakers->scale;
    EXPECT_GT(swelled, 1.0f);
    EXPECT_FLOAT_EQ(cone->transform.localScale.x, swelled);

    // Asking for exactly as many samples as the manager has is already too many. The scale then
    // stops following the sound but is still held to the range: 3 would drop to 1.2, while 1.1
    // would stay.
    speakers->samplesNum = up->numberOfSamples;
    speakers->scaleRange = {1.0f, 1.2f};
    harness.Run(5);
    EXPECT_FLOAT_EQ(speakers->scale, std::min(swelled, 1.2f));
    EXPECT_FLOAT_EQ(cone->transform.localScale.y, std::min(swelled, 1.2f));
}

TEST_F(SpectrumTest, ParticleColourChangesEveryHalfSecondOnlyWhileRunning) {
    Boot(nullptr);
    engine::Engine& e = harness.Engine();
    auto makeEffect = [&](bool running) {
        engine::Object* o = e.CreateObject(running ? "Running" : "Still");
        auto* emitter = o->AddComponent<engine::ParticleEmitter>();
        auto* recolour = o->AddComponent<music::ParticlesRandomColor>();
        recolour->ps = emitter;
        recolour->isRunning = running;
        return emitter;
    };
    engine::ParticleEmitter* running = makeEffect(true);
    engine::ParticleEmitter* still = makeEffect(false);
    // Read before a frame runs, so a recolouring on the first frame would be noticed too.
    const engine::Color stillColour = still->startColor;
    harness.Run(2);
    const engine::Color first = running->startColor;
    EXPECT_NEAR(first.a, 126.0f / 255.0f, 1e-6f);
    // 0.6 s is longer than the half-second interval, so at least one change falls inside it.
    harness.RunSeconds(0.6);
    EXPECT_NE(running->startColor, first);
    EXPECT_EQ(still->startColor, stillColour);
}

}  // namespace
