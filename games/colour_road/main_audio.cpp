/*
 * Creates the audio sources when the component is created and finds them by sound type afterwards.
 * Muting works on two levels: isMute keeps PlaySound() from starting anything, and the global
 * volume silences what is already playing. The sources must exist before the first frame, when the
 * background tune is looked up and started.
 */
#include "games/colour_road/main_audio.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace colour_road {
namespace {
std::string TypeName(TypeAudio type) { return std::to_string(static_cast<int>(type)); }

void SetGlobalVolume(engine::Engine& e, float volume) {
    if (auto* audio = e.GetSubsystem<engine::AudioSubsystem>()) audio->SetVolume(volume);
}
}  // namespace

engine::Handle<MainAudio> MainAudio::main;

void MainAudio::OnCreate() {
    // Runs parallel to listInputAudio, so a skipped duplicate leaves an empty handle at its index.
    sound.assign(listInputAudio.size(), {});
    for (size_t i = 0; i < listInputAudio.size(); ++i) {
        const InputAudio& entry = listInputAudio[i];
        // The first entry wins: with clips A and B both under SoundMove, A is registered and no
        // source is created for B.
        if (audioDict.contains(entry.type)) {
            engine::Log::Warning("MainAudio: sound type " + TypeName(entry.type) +
                                 " has a second clip; the first one is kept");
            continue;
        }
        auto* source = GetObject().AddComponent<engine::AudioSource>();
        // Keeps a source silent until PlaySound() starts it.
        source->SetPlayOnAwake(false);
        source->SetClip(entry.audioClip);
        sound[i] = source;
        audioDict[entry.type] = source;
    }
    main = this;
}

void MainAudio::OnFirstFrame() {
    engine::AudioSource* music = SourceFor(TypeAudio::SoundBG);
    if (!music) {
        engine::Log::Warning("MainAudio: no clip for sound type " + TypeName(TypeAudio::SoundBG));
        return;
    }
    music->SetLoop(true);
    music->SetVolume(kMusicVolume);
    // Started through PlaySound(), so the tune stays off if isMute is already set.
    PlaySound(TypeAudio::SoundBG);
}

void MainAudio::OnGoingAway() {
    // The mute is the whole output's: leaving it at 0 would silence every later scene.
    SetGlobalVolume(GetEngine(), 1.0f);
}

engine::AudioSource* MainAudio::SourceFor(TypeAudio type) const {
    const auto found = audioDict.find(type);
    // Null means either that the type was never registered or that its source has since gone.
    // Using find() also avoids adding an empty entry, as operator[] would.
    return found == audioDict.end() ? nullptr : found->second.Get();
}

void MainAudio::PlaySound(TypeAudio type) {
    if (isMute) return;
    engine::AudioSource* source = SourceFor(type);
    if (!source) {
        engine::Log::Warning("MainAudio: no clip for sound type " + TypeName(type));
        return;
    }
    source->Stop();
    source->Play();
}

void MainAudio::MuteSound(bool bol) {
    // The argument says whether sound is on, so the flag is its opposite. No source is stopped
    // here; only the output volume changes.
    isMute = !bol;
    SetGlobalVolume(GetEngine(), bol ? 1.0f : 0.0f);
}

void MainAudio::StopBGSound() {
    if (engine::AudioSource* music = SourceFor(TypeAudio::SoundBG)) music->Stop();
}

}  // namespace colour_road
