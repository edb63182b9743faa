// A playback source of the mixer: one clip with play, pause, resume, stop, a seekable time,
// volume, mute and loop, plus any number of fire-and-forget one-shot voices. Sources register
// with their mixer for their lifetime; the mixer must outlive them. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"

namespace engine {

class Mixer;

class MixerSource {
public:
    explicit MixerSource(Mixer& mixer);
    ~MixerSource();
    MixerSource(const MixerSource&) = delete;
    MixerSource& operator=(const MixerSource&) = delete;

    // Changing the clip stops the source and puts its time back to 0 (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }

    // Starts from the current time (0 after Stop or after the clip played to its end); also resumes
    // a paused source. Nothing without a clip.
    void Play();
    // Holds the source and its one-shots where they are; UnPause (or Play) continues.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots; the time goes back to 0.
    void Stop();
    // Plays `clip` once on top of whatever plays, at volume × `volumeScale` (≥ 0); it follows the
    // source's volume, mute and pause, ends by itself, and Stop ends it.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip plays (also while a streaming clip waits for data); one-shots do not count.
    bool IsPlaying() const;
    bool IsPaused() const;

    // Playback position in seconds of the clip. Set: clamped to 0..clip length. On a streaming
    // clip a position beyond the decoded part is kept: the source is silent and its time stands
    // still there until the data arrives, then it plays on from that point.
    float Time() const;
    void SetTime(float seconds);

    // 0..1 (clamped); default 1.
    float Volume() const;
    void SetVolume(float volume);
    // Muting silences the source but keeps its volume and lets its time run on.
    bool Mute() const;
    void SetMute(bool mute);
    bool Loop() const;
    void SetLoop(bool loop);

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };
    // One-shots beyond this many on one source push out the oldest.
    static constexpr std::size_t kMaxOneShots = 32;

    Mixer& mixer;
    std::shared_ptr<AudioClip> clip;
    Voice main;
    std::vector<Voice> oneShots;
    State state = State::Stopped;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
};

}  // namespace engine
