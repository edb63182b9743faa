// The output of headless runs: nothing is played; the mix is rendered only when the frame loop
// advances the device, exactly rate × seconds frames over any run of steps (fractions carry
// over), so sources' times and the output spectrum follow the frame clock reproducibly.
// Optionally records what it renders to a WAV file. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/wav_writer.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);

    // Renders the mix for `seconds` more of output (negative or non-finite: nothing).
    void Advance(double seconds) override;
    int Rate() const override;
    const char* Name() const override { return "null"; }

    // Frames rendered by this device so far.
    std::int64_t RenderedFrames() const { return rendered; }

    // Writes everything rendered from now on to a 16-bit stereo WAV file at the mixer's rate.
    bool StartRecording(const std::filesystem::path& path);
    void StopRecording();

private:
    Mixer& mixer;
    double elapsed = 0.0;  // seconds advanced in total; the frame count follows from it without drift
    std::int64_t rendered = 0;
    std::vector<float> buffer;
    WavWriter recording;
};

}  // namespace engine
