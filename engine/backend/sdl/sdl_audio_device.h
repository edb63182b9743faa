// The real sound output: SDL's default audio device, opened in stereo float at the mixer's
// rate (SDL converts to whatever the hardware wants). SDL's audio thread pulls from the mixer
// through a callback; the mixer's own lock keeps that pull apart from main-thread changes.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens and starts the default output; null (logged) when no device can be opened.
    // `bufferFrames`: frames per callback, a power of two (smaller is lower latency).
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, int bufferFrames = 1024);
    // Closes the device; returns once the audio thread no longer touches the mixer.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The device keeps its own clock.
    void Advance(double) override {}
    int Rate() const override { return rate; }
    const char* Name() const override { return "sdl"; }

    // Holds or restarts the callback (the mix stands still while held).
    void SetPaused(bool paused);
    // Frames per callback as granted by SDL.
    int BufferFrames() const { return bufferFrames; }

private:
    SdlAudioDevice(Mixer& mixer, int rate);
    static void Pull(void* device, std::uint8_t* stream, int bytes);

    Mixer& mixer;
    const int rate;
    std::uint32_t id = 0;
    int bufferFrames = 0;
};

}  // namespace engine
