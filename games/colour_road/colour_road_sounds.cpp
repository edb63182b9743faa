/*
 * Builds each sound by arithmetic alone: a function makes a silent buffer of the sound's full
 * length, mixes one or more tones into it, and passes it to Finish, which clips it and turns it
 * into a one-channel clip. The buffer needs its full length first, since mixing adds to samples
 * that exist and never extends it. The noise starts from a fixed seed, so a sound comes out the
 * same on every call.
 */
#include "games/colour_road/colour_road_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace colour_road::sounds {
namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

// A tone whose pitch glides from `f0` to `f1` Hz under an exponential decay, added into `out`
// from sample `at`; `noise` mixes in a little white noise (for hits).
void AddVoice(std::vector<float>& out, size_t at, float seconds, float f0, float f1, float decay, float gain,
              float noise = 0.0f) {
    // The fraction is dropped, so 0.25 s gives 5512 samples, not 5512.5.
    const size_t count = static_cast<size_t>(seconds * kRate);
    // Must not be 0, a state the xorshift steps below could never leave.
    std::uint32_t state = 2463534242u;
    float phase = 0.0f;
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = f0 + (f1 - f0) * (t / seconds);
        // Summed sample by sample because the pitch moves: sin(2 pi f t) with a gliding f would
        // overshoot, ending a 420 to 900 Hz glide at 1380 Hz.
        phase += 2.0f * kPi * f / kRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // 3 ms attack keeps the start from clicking.
        const float envelope = std::min(1.0f, t / 0.003f) * std::exp(-decay * t);
        out[at + i] += gain * envelope * ((1.0f - noise) * std::sin(phase) + noise * white);
    }
}

std::shared_ptr<engine::AudioClip> Finish(std::string name, std::vector<float> samples) {
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return engine::AudioClip::FromSamples(std::move(name), std::move(samples), 1, kRate);
}

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

}  // namespace

std::shared_ptr<engine::AudioClip> Click() {
    auto s = Silence(0.06f);
    AddVoice(s, 0, 0.06f, 1800.0f, 1200.0f, 70.0f, 0.4f, 0.2f);
    return Finish("click", std::move(s));
}

std::shared_ptr<engine::AudioClip> Pop() {
    auto s = Silence(0.18f);
    AddVoice(s, 0, 0.18f, 420.0f, 900.0f, 22.0f, 0.5f, 0.1f);
    return Finish("pop", std::move(s));
}

std::shared_ptr<engine::AudioClip> Crash() {
    auto s = Silence(0.6f);
    AddVoice(s, 0, 0.6f, 110.0f, 40.0f, 6.0f, 0.55f, 0.6f);
    AddVoice(s, 0, 0.3f, 300.0f, 120.0f, 12.0f, 0.3f);
    return Finish("crash", std::move(s));
}

std::shared_ptr<engine::AudioClip> Switch() {
    auto s = Silence(0.09f);
    AddVoice(s, 0, 0.09f, 660.0f, 990.0f, 35.0f, 0.35f);
    return Finish("switch", std::move(s));
}

std::shared_ptr<engine::AudioClip> Tune() {
    // Four bars at 120 beats a minute, eighth notes over a bass on each beat.
    constexpr float kEighth = 0.25f;
    constexpr int kMelody[16] = {0, 4, 7, 12, 7, 4, 2, 7, 5, 9, 12, 9, 4, 7, 11, 7};
    constexpr int kBass[4] = {0, -3, -7, -5};
    const float base = 261.63f;
    auto s = Silence(32 * kEighth);
    const auto pitch = [base](int semitones) { return base * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); };
    for (int n = 0; n < 32; ++n) {
        const float f = pitch(kMelody[n % 16]);
        // Each start is worked out from n, so dropped fractions do not add up: note 3 starts at
        // sample 16537, where three lengths of 5512 would give 16536.
        AddVoice(s, static_cast<size_t>(n * kEighth * kRate), kEighth, f, f, 9.0f, 0.14f);
    }
    for (int beat = 0; beat < 16; ++beat) {
        // beat / 4 holds one bass note for a whole bar, and the - 12 puts it an octave down: the
        // first bar sounds at about 131 Hz.
        const float f = pitch(kBass[beat / 4] - 12);
        AddVoice(s, static_cast<size_t>(beat * 2 * kEighth * kRate), 2 * kEighth, f, f, 4.0f, 0.18f);
    }
    return Finish("tune", std::move(s));
}

}  // namespace colour_road::sounds
