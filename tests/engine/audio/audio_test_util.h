// Helpers for the audio tests: tones made in code, fixture files, rendering a mixer into a
// buffer, and an independent estimate of a signal's dominant frequency.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class Mixer;
}

namespace audiotest {

// Interleaved sine of `frequency` Hz, the same on every channel.
std::vector<float> Tone(double frequency, double seconds, int rate, int channels, float amplitude = 0.5f);
// Interleaved frames whose sample values say where they are: frame i holds (i + 1) / 65536 on
// channel 0 and its negative on channel 1, so positions can be read back from the output.
std::vector<float> Ramp(int frames, int channels);
std::shared_ptr<engine::AudioClip> ToneClip(double frequency, double seconds, int rate, int channels,
                                            float amplitude = 0.5f);

std::filesystem::path DataPath(const std::string& name);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
// Bytes from a fixed-seed generator (reproducible garbage).
std::vector<std::uint8_t> RandomBytes(size_t count, unsigned seed);

// Renders `frames` stereo frames; returns them interleaved.
std::vector<float> Render(engine::Mixer& mixer, int frames);
// One channel of interleaved data.
std::vector<float> ChannelOf(std::span<const float> interleaved, int channels, int channel);
// All samples of a clip, interleaved.
std::vector<float> AllSamples(const engine::AudioClip& clip);

// Frequency (Hz) of the strongest bin of a Hann-windowed FFT of `samples` (one channel).
double DominantFrequency(std::span<const float> samples, int rate);
double Rms(std::span<const float> samples);
float Peak(std::span<const float> samples);

}  // namespace audiotest
