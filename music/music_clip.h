// One entry of the music player's list: a built-in clip with its audio, or a clip streamed
// from a web address whose audio exists only while it streams. Plain record.
// Relies on the engine's audio clips and sprites.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace music {

struct MusicClip {
    enum class Type { BUILT_IN = 0, URL = 1 };

    std::shared_ptr<engine::AudioClip> audioClip;
    engine::AudioType audioType = engine::AudioType::Mpeg;
    std::string url;
    std::shared_ptr<engine::Sprite> icon;
    std::string name;
    Type type = Type::BUILT_IN;
};

}  // namespace music
