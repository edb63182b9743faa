/*
 * Feeds the mixer's output to SDL: Open starts the audio subsystem and a device, and SDL then
 * calls Pull on its own thread whenever it needs samples. Pull has the mixer render straight into
 * SDL's buffer.
 */
#include "engine/backend/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("No sound output: ") + SDL_GetError());
        return nullptr;
    }
    // Made before the device opens, because its address is the callback's userdata.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer, mixer.Rate()));
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.Rate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = device.get();
    SDL_AudioSpec granted{};
    // No changes allowed: SDL converts, so the callback always gets the mixer's own format.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
    if (device->id == 0) {
        Log::Error(std::string("No sound output: ") + SDL_GetError());
        device.reset();  // its destructor releases the audio subsystem
        return nullptr;
    }
    device->bufferFrames = granted.samples;
    Log::Info("Sound output: " + std::string(SDL_GetCurrentAudioDriver()) + ", " + std::to_string(granted.freq) +
              " Hz, " + std::to_string(granted.samples) + " frames per buffer");
    // SDL opens devices paused, so no samples are asked for until this call.
    SDL_PauseAudioDevice(device->id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(Mixer& target, int outputRate) : mixer(target), rate(outputRate) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callbacks, so Pull cannot run on a destroyed object.
    if (id != 0) SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(id, paused ? 1 : 0); }

void SdlAudioDevice::Pull(void* device, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(device);
    // bytes covers both channels: 512 stereo frames are 4096 bytes, which makes 1024 floats.
    self->mixer.Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

}  // namespace engine
