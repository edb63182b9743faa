// The music scene ("MusicScene"), reached from "MainScene": the info panel, the spectrum with
// its two loudspeakers and particles, the seek bar with the download progress, the transport,
// volume and clip counter, and the scrolling playlist. Portrait. Its clips are the built-in
// pieces in assets/music and the streamed ones listed in the deployment configuration under
// "music.streamedClipNames" and "music.streamedClipUrls" (two lists of the same length).
// Relies on the music components, app's widgets and scene changers, and the configuration.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "music/music_clip.h"

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace music {

inline constexpr const char* kMusicScene = "MusicScene";

// The folder of the built-in clips: music/ in the app's assets folder (engine::AssetsFolder).
std::filesystem::path MusicAssetsFolder();

struct StreamedClip {
    std::string name;
    std::string url;
};
// The streamed clips of the deployment configuration (none without one).
std::vector<StreamedClip> ReadStreamedClips(const engine::Engine& engine);
// The built-in pieces followed by the streamed clips.
std::vector<MusicClip> MusicSceneClips(const engine::Engine& engine);

// Builds the scene with `clips` (tests pass their own).
void BuildMusicScene(engine::Engine& engine, std::vector<MusicClip> clips);
void RegisterMusicScene(engine::SceneRegistry& scenes);

}  // namespace music
