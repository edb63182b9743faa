/*
 * Builds animation clips out of tracks, where a track pairs sorted keyframes with a setter for one
 * property. Applying a track samples its keys at a given time and hands the value to the setter,
 * so the builder methods differ only in value type and setter. No playback position is kept here:
 * the caller supplies the time and the target. The builders return the clip itself for chaining.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Blends by component. Rotation passes Euler angles through here, so keys of 350 and 10 degrees
// meet at 180 halfway instead of taking the short way round.
template <class T>
T Mix(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
// A flag cannot be blended, so the earlier key holds until the time of the next one is reached.
template <>
bool Mix(const bool& a, const bool&, float) {
    return a;
}

// The value at `time`: held before the first and after the last key, linear between.
template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float time) {
    // Needs at least one key, which KeyTrack::Apply checks beforehand, and keys in time order.
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key later than `time` closes the segment. With keys (0, 0) and (2, 10), time
        // 0.5 gives 0 + 10 * 0.25 = 2.5. The strict comparison steps past keys that share a time,
        // so after the first key two keys at one time make a jump to the later-listed value.
        if (time < keys[i].time) {
            const Keyframe<T>& a = keys[i - 1];
            const Keyframe<T>& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? Mix(a.value, b.value, (time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

template <class T>
class KeyTrack : public AnimationTrack {
public:
    using Setter = std::function<void(Object&, const T&)>;
    KeyTrack(std::string path, std::vector<Keyframe<T>> keys, Setter set)
        : AnimationTrack(std::move(path)), keys(std::move(keys)), set(std::move(set)) {
        // Sample relies on this order. The sort is stable so that keys with equal times keep the
        // order they were given in, which decides the direction of a jump. `this->` is needed
        // because the parameter of the same name has already been moved from.
        std::stable_sort(this->keys.begin(), this->keys.end(),
                         [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }
    void Apply(Object& target, float time) override {
        // A track without keys or without a setter leaves the target untouched.
        if (!keys.empty() && set) set(target, Sample(keys, time));
    }

private:
    std::vector<Keyframe<T>> keys;
    Setter set;
};

template <class T>
std::shared_ptr<AnimationTrack> MakeTrack(std::string path, std::vector<Keyframe<T>> keys,
                                          typename KeyTrack<T>::Setter set) {
    // The clip holds tracks by shared pointer, so copies of a clip share them; their keys do not
    // change after construction.
    return std::make_shared<KeyTrack<T>>(std::move(path), std::move(keys), std::move(set));
}

}  // namespace

AnimationClip& AnimationClip::Position(std::string path, std::vector<Keyframe<glm::vec3>> keys) {
    tracks.push_back(MakeTrack<glm::vec3>(std::move(path), std::move(keys),
                                          [](Object& o, const glm::vec3& v) { o.transform.localPosition = v; }));
    return *this;
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Keyframe<glm::vec3>> keys) {
    tracks.push_back(MakeTrack<glm::vec3>(std::move(path), std::move(keys),
                                          [](Object& o, const glm::vec3& v) { o.transform.SetLocalEulerAngles(v); }));
    return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe<glm::vec3>> keys) {
    tracks.push_back(MakeTrack<glm::vec3>(std::move(path), std::move(keys),
                                          [](Object& o, const glm::vec3& v) { o.transform.localScale = v; }));
    return *this;
}

AnimationClip& AnimationClip::AnchoredPosition(std::string path, std::vector<Keyframe<glm::vec2>> keys) {
    tracks.push_back(MakeTrack<glm::vec2>(std::move(path), std::move(keys), [](Object& o, const glm::vec2& v) {
        // A target without a UiRect is skipped silently; the graphic tracks below treat a missing
        // UiGraphic the same way.
        if (UiRect* r = o.GetComponent<UiRect>()) r->anchoredPosition = v;
    }));
    return *this;
}

AnimationClip& AnimationClip::GraphicColor(std::string path, std::vector<Keyframe<glm::vec4>> keys) {
    tracks.push_back(MakeTrack<glm::vec4>(std::move(path), std::move(keys), [](Object& o, const glm::vec4& v) {
        // The key replaces the whole colour, alpha included, so of this track and an alpha track
        // on one target the later added wins for alpha.
        if (UiGraphic* g = o.GetComponent<UiGraphic>()) g->color = v;
    }));
    return *this;
}

AnimationClip& AnimationClip::GraphicAlpha(std::string path, std::vector<Keyframe<float>> keys) {
    tracks.push_back(MakeTrack<float>(std::move(path), std::move(keys), [](Object& o, const float& a) {
        if (UiGraphic* g = o.GetComponent<UiGraphic>()) g->SetAlpha(a);
    }));
    return *this;
}

AnimationClip& AnimationClip::Float(std::string path, std::vector<Keyframe<float>> keys,
                                    std::function<void(Object&, float)> set) {
    // The caller's setter is wrapped to fit the track's setter type, which hides an empty one from
    // Apply; hence the check inside.
    tracks.push_back(MakeTrack<float>(std::move(path), std::move(keys),
                                      [set = std::move(set)](Object& o, const float& v) { if (set) set(o, v); }));
    return *this;
}

AnimationClip& AnimationClip::Color(std::string path, std::vector<Keyframe<glm::vec4>> keys,
                                    std::function<void(Object&, const glm::vec4&)> set) {
    tracks.push_back(MakeTrack<glm::vec4>(std::move(path), std::move(keys), std::move(set)));
    return *this;
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<Keyframe<bool>> keys) {
    // Set only when it differs: an unchanged flag costs no activation hooks.
    tracks.push_back(MakeTrack<bool>(std::move(path), std::move(keys), [](Object& o, const bool& v) {
        if (o.ActiveSelf() != v) o.SetActive(v);
    }));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> call) {
    // Empty calls are dropped here, which lets the animator invoke stored events without testing
    // them.
    if (call) events.push_back({time, std::move(call)});
    // Keeps events in time order as playback walks them front to back; events at the same time
    // stay in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    return *this;
}

}  // namespace engine
