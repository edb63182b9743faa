// The colour-road game's effect library: small timed sequences that slide, scale, fade and
// shake objects over a fixed time, and a few "Now" operations that act at once. Each sequence
// is handed back to the caller, who starts it on one of its own components (it then belongs
// to that component). Targets are held by handle: a target that goes away ends the sequence.
// "Scaled" members count game time (still while the time scale is 0), the canvas members
// count real time. Relies on the engine's sequences, transforms and UI graphics.
#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/sequence.h"

namespace engine {
class Engine;
class Object;
class Transform;
class UiGraphic;
class UiRect;
}  // namespace engine

namespace colour_road {

class EffectControl {
public:
    // Called once when a sequence reaches its end; may be empty.
    using Callback0 = std::function<void()>;

    // Finishes at the first frame whose real time is at least its start + `time` seconds.
    static engine::Sequence WaitForRealSeconds(engine::Engine& engine, float time);
    // Local position to `to`; an object hidden on the way lands on `to` at once.
    static engine::Sequence MoveLocal(engine::Object& obj, glm::vec3 to, float duration, Callback0 fn = {});
    // After `time` seconds, local X and Z to `to`'s; Y follows the object's own local Y.
    static engine::Sequence MoveLocalWaiter(engine::Object& obj, glm::vec3 to, float duration, float time);
    // World position to `to`, landing exactly on it.
    static engine::Sequence Move(engine::Object& obj, glm::vec3 to, float duration, Callback0 fn = {});
    static engine::Sequence MoveAnchor(engine::UiRect& rec, glm::vec2 to, float duration, Callback0 fn = {});
    // Local scale to `to`, eased with quartEaseInOut; the last frame's eased value stands.
    static engine::Sequence Scale(engine::Transform& trans, glm::vec3 to, float duration, Callback0 fn = {});
    // Alpha of `image` from 1 to 0 in game time.
    static engine::Sequence FadeOut(engine::UiGraphic& image, float duration, Callback0 fn = {});
    // Hides `obj` after `duration` seconds of game time.
    static engine::Sequence DeActive(engine::Object& obj, float duration, Callback0 fn = {});
    // Jitters the world position by up to `shakeRange` on each axis for `duration` real seconds.
    static engine::Sequence StartShakeGO(engine::Object& obj, float shakeRange, float duration);
    static engine::Sequence MoveLocalSpecial(engine::Object& obj, glm::vec3 to, float duration);
    static engine::Sequence RotateLocalZ(engine::Object& obj, glm::vec3 to, float duration);
    // Alpha of the object's UI graphic, in real time.
    static engine::Sequence FadeOutCanvas(engine::Object& obj, float duration);
    static engine::Sequence FadeInCanvas(engine::Object& obj, float duration);
    static engine::Sequence FadeInCanvasTo(engine::Object& obj, float duration, float a);
    static engine::Sequence MoveAnchor(engine::Object& obj, glm::vec2 to, float duration);
    // Scale (s, 1, 1) with s from 0 to 1 (in) or 1 to 0 (out), in real time.
    static engine::Sequence ScaleInCanvas(engine::Object& obj, float duration);
    static engine::Sequence ScaleOutCanvas(engine::Object& obj, float duration);

    static void FadeOutCanvasNow(engine::Object& obj);
    static void FadeInCanvasNow(engine::Object& obj);
    static void MoveAnchorNow(engine::Object& obj, glm::vec2 to);
    static void ScaleCanvasNow(engine::Object& obj, float toScale);
    // Uniform in [-|range|, +|range|], from the engine's random source.
    static float RandomShakeRange(engine::Engine& engine, float range);
    // 0 -> 0, 0.5 -> 0.5, 1 -> 1, flat at both ends.
    static float quartEaseInOut(float time);
};

}  // namespace colour_road
