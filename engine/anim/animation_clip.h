// An animation clip: a length, looping, property tracks with keyframes (linear between keys)
// and timed events. Tracks name their target by a path of child names from the animated
// object ("" is the object itself). Built in code with chained calls:
//   AnimationClip(0.5f).Scale("", {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}}).Event(0.5f, [] { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Object;

template <class T>
struct Keyframe {
    float time;  // seconds from the clip's start
    T value;
};

// One animated property: samples keys at a time and applies the value to the target.
class AnimationTrack {
public:
    virtual ~AnimationTrack() = default;
    const std::string& Path() const { return path; }
    virtual void Apply(Object& target, float time) = 0;

protected:
    explicit AnimationTrack(std::string path) : path(std::move(path)) {}

private:
    std::string path;
};

class AnimationClip {
public:
    explicit AnimationClip(float durationSeconds = 1.0f, bool loop = false) : duration(durationSeconds), loop(loop) {}

    float duration;  // seconds; 0 holds the first pose
    bool loop;

    AnimationClip& Loop(bool value = true) { loop = value; return *this; }
    // Local position, rotation (Euler degrees) and scale of the target's transform.
    AnimationClip& Position(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    AnimationClip& Rotation(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    AnimationClip& Scale(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    // The anchored position of the target's UiRect (UI panels sliding in and out).
    AnimationClip& AnchoredPosition(std::string path, std::vector<Keyframe<glm::vec2>> keys);
    // Colour, or alpha only (RGB kept), of the target's UI image or text.
    AnimationClip& GraphicColor(std::string path, std::vector<Keyframe<glm::vec4>> keys);
    AnimationClip& GraphicAlpha(std::string path, std::vector<Keyframe<float>> keys);
    // Any value, handed to a setter (a sprite renderer's colour, a material property...).
    AnimationClip& Float(std::string path, std::vector<Keyframe<float>> keys, std::function<void(Object&, float)> set);
    AnimationClip& Color(std::string path, std::vector<Keyframe<glm::vec4>> keys,
                         std::function<void(Object&, const glm::vec4&)> set);
    // The target's active flag; holds each key's value until the next key (no blending).
    AnimationClip& Active(std::string path, std::vector<Keyframe<bool>> keys);
    // Calls `call` each time playback passes `time` (once per loop).
    AnimationClip& Event(float time, std::function<void()> call);

    struct TimedEvent {
        float time;
        std::function<void()> call;
    };
    const std::vector<std::shared_ptr<AnimationTrack>>& Tracks() const { return tracks; }
    const std::vector<TimedEvent>& Events() const { return events; }

private:
    std::vector<std::shared_ptr<AnimationTrack>> tracks;
    std::vector<TimedEvent> events;
};

}  // namespace engine
