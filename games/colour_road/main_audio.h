// The colour-road game's sound player: one audio source per configured clip, looked up by
// sound type; the background tune loops from the first frame. Muting sets the global output
// volume, which the player puts back to 1 when it goes, so the hub's other scenes are not left
// silent. A type without a clip, or configured twice, is logged and never thrown.
// Relies on the engine's audio sources and audio subsystem.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace colour_road {

enum class TypeAudio : std::int32_t {
    SoundMove = 0,
    SoundRotate = 1,
    SoundScore = 2,
    SoundClick = 3,
    SoundLose = 4,
    SoundBG = 5,
    SoundStop = 6,
    SoundDown = 7,
    SoundWaterDrop = 8,
};

struct InputAudio {
    TypeAudio type;
    std::shared_ptr<engine::AudioClip> audioClip;
};

class MainAudio : public engine::Component {
public:
    static engine::Handle<MainAudio> main;
    static MainAudio* Main() { return main.Get(); }

    static constexpr float kMusicVolume = 0.6f;

    // Set on the component: which clip plays for which type.
    std::vector<InputAudio> listInputAudio;
    bool isMute = false;

    // Plays the type's clip from its start, unless muted.
    void PlaySound(TypeAudio type);
    // `bol` true: sound on (global volume 1); false: off (global volume 0).
    void MuteSound(bool bol);
    void StopBGSound();
    // The source registered for `type`, if any.
    engine::AudioSource* SourceFor(TypeAudio type) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnGoingAway() override;

private:
    std::vector<engine::Handle<engine::AudioSource>> sound;
    std::map<TypeAudio, engine::Handle<engine::AudioSource>> audioDict;
};

}  // namespace colour_road
