// Where the mix goes: a real output (the SDL device pulls from its own audio thread) or the
// null device of headless runs, which renders only when the frame loop advances it.
#pragma once

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The frame loop's unscaled frame time, in seconds. Devices with their own clock ignore it.
    virtual void Advance(double seconds) = 0;
    // Output frames per second; always the mixer's rate.
    virtual int Rate() const = 0;
    virtual const char* Name() const = 0;
};

}  // namespace engine
