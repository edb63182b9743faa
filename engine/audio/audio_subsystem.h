// The engine's sound output: one mixer, fed to an output device, plus the global output volume
// and the whole-output spectrum. It starts with the null device, which the frame clock
// advances at the start of every frame (headless runs); a platform backend may install a real
// device instead (SdlAudioDevice pulls from its own thread and ignores the frame clock).
// Add it to the engine at start-up, before any AudioSource is created.
#pragma once

#include <memory>
#include <span>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/subsystem.h"

namespace engine {

class NullAudioDevice;

class AudioSubsystem final : public Subsystem {
public:
    explicit AudioSubsystem(int rate = Mixer::kDefaultRate);
    ~AudioSubsystem() override;

    Mixer& GetMixer() { return mixer; }
    // Replaces the output; a null device puts the null device back. A real device must have
    // been opened on GetMixer().
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device; }
    // The null device while it is the output (to record a headless run), else null.
    NullAudioDevice* HeadlessDevice();

    // Global output volume, 0..1.
    void SetVolume(float volume) { mixer.SetVolume(volume); }
    float Volume() const { return mixer.Volume(); }
    // See Mixer::GetSpectrumData.
    void GetSpectrumData(std::span<float> samples, int channel, SpectrumWindow window) {
        mixer.GetSpectrumData(samples, channel, window);
    }

    // Renders this frame's share of output on the null device (real seconds of the frame clock).
    void OnFrameBegin(Engine& engine) override;

private:
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
    double advancedTo = 0.0;  // frame-clock seconds already given to the device
};

}  // namespace engine
