#include "engine/audio/audio_subsystem.h"

#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"

namespace engine {

AudioSubsystem::AudioSubsystem(int rate) : mixer(rate), device(std::make_unique<NullAudioDevice>(mixer)) {}

// The device goes first: a real one must stop pulling before the mixer it pulls from goes.
AudioSubsystem::~AudioSubsystem() { device.reset(); }

void AudioSubsystem::SetDevice(std::unique_ptr<AudioDevice> replacement) {
    device = replacement ? std::move(replacement) : std::make_unique<NullAudioDevice>(mixer);
}

NullAudioDevice* AudioSubsystem::HeadlessDevice() { return dynamic_cast<NullAudioDevice*>(device.get()); }

void AudioSubsystem::OnFrameBegin(Engine& engine) {
    // The running total of real time, not a sum of rounded frame steps, so no drift builds up.
    const double now = engine.time.RealTime();
    device->Advance(now - advancedTo);
    advancedTo = now;
}

}  // namespace engine
