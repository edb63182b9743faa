/*
 * Turns a target object, a duration and a few small functions into an animation that advances once
 * per frame. Most of the sequences only fill in a Tween and pass it to Run, the loop that keeps
 * time, applies progress and ends the animation; MoveLocalWaiter and DeActive are coroutines of
 * their own because they wait first. A start value taken from the object is read when the sequence
 * first runs. Nothing here keeps two animations off the same property, so the later write in a
 * frame wins.
 */
#include "games/colour_road/effects/effect_control.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"

namespace colour_road {
namespace {

using engine::Handle;
using engine::Object;
using Callback0 = EffectControl::Callback0;

enum class Clock { Scaled, Unscaled };
// After: the value is computed before the frame's time is counted, so the first frame shows
// the start value. First: the time is counted first, so the first frame has already moved.
enum class Advance { After, First };

// One animated member: what it reads at its first step, what it sets for a progress u in 0..1,
// and what it does at the end while its target is still there.
struct Tween {
    Clock clock = Clock::Scaled;
    Advance advance = Advance::After;
    std::function<void(Object&)> begin;
    std::function<void(Object&, float)> apply;
    std::function<void(Object&)> finish;
    // Ends the animation early (then `finish` and the callback still run).
    std::function<bool(const Object&)> stopEarly;
    Callback0 fn;
};

Tween MakeTween(Clock clock, Advance advance, Callback0 fn) {
    Tween t;
    t.clock = clock;
    t.advance = advance;
    t.fn = std::move(fn);
    return t;
}

float FrameTime(const engine::Engine& e, Clock clock) {
    return clock == Clock::Scaled ? e.time.DeltaTime() : e.time.UnscaledDeltaTime();
}

float Progress(float elapsed, float duration) {
    // A zero or negative duration counts as finished, which also avoids a division by zero.
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

// Each function in the tween may be empty and is then skipped. A target that is gone at any step
// ends the sequence without `finish` or the callback, so code that must run regardless cannot rely
// on the callback.
engine::Sequence Run(Handle<Object> target, float duration, Tween tween) {
    Object* o = target.Get();
    if (!o) co_return;
    engine::Engine& e = o->GetEngine();
    if (tween.begin) tween.begin(*o);
    float elapsed = 0.0f;
    // With a duration of 0.25 s and frames of 0.1 s, First applies 0.4, 0.8 and 1, so its last
    // step reaches the end value. After applies 0, 0.4 and 0.8 and then stops, so it needs
    // `finish` to land. With a duration of 0, After still makes a step at progress 1, while First
    // makes none and goes straight to `finish`.
    const auto running = [&] {
        return tween.advance == Advance::After ? elapsed <= duration : elapsed < duration;
    };
    while (running()) {
        o = target.Get();
        if (!o) co_return;
        if (tween.stopEarly && tween.stopEarly(*o)) break;
        if (tween.advance == Advance::First) elapsed += FrameTime(e, tween.clock);
        if (tween.apply) tween.apply(*o, Progress(elapsed, duration));
        if (tween.advance == Advance::After) elapsed += FrameTime(e, tween.clock);
        co_await engine::NextFrame();
    }
    o = target.Get();
    if (!o) co_return;
    if (tween.finish) tween.finish(*o);
    if (tween.fn) tween.fn();
}

engine::UiGraphic* GraphicOf(Object& o) { return o.GetComponent<engine::UiGraphic>(); }

void SetAlpha(Object& o, float alpha) {
    // Without a graphic this does nothing, yet a fade on such an object still runs its full time.
    if (engine::UiGraphic* g = GraphicOf(o)) g->SetAlpha(alpha);
}

// An alpha animation of the object's UI graphic from `from` to `to` in real time.
engine::Sequence CanvasAlpha(Object& obj, float duration, float from, float to) {
    Tween t = MakeTween(Clock::Unscaled, Advance::First, {});
    // The fade starts from the given alpha whatever the graphic shows now, so one begun half way
    // through another jumps.
    t.begin = [from](Object& o) { SetAlpha(o, from); };
    t.apply = [from, to](Object& o, float u) { SetAlpha(o, from + (to - from) * u); };
    t.finish = [to](Object& o) { SetAlpha(o, to); };
    return Run(&obj, duration, std::move(t));
}

// Scale (s, 1, 1) from `from` to `to` in real time.
engine::Sequence CanvasWidth(Object& obj, float duration, float from, float to) {
    Tween t = MakeTween(Clock::Unscaled, Advance::First, {});
    t.begin = [from](Object& o) { o.transform.localScale = {from, 1.0f, 1.0f}; };
    t.apply = [from, to](Object& o, float u) { o.transform.localScale = {from + (to - from) * u, 1.0f, 1.0f}; };
    t.finish = [to](Object& o) { o.transform.localScale = {to, 1.0f, 1.0f}; };
    return Run(&obj, duration, std::move(t));
}

// Reads the anchored position to start from; an object without a rectangle stays still.
std::function<void(Object&)> AnchorStart(const std::shared_ptr<glm::vec2>& from, glm::vec2 to) {
    return [from, to](Object& o) {
        const auto* r = o.GetComponent<engine::UiRect>();
        *from = r ? r->anchoredPosition : to;
    };
}

}  // namespace

engine::Sequence EffectControl::WaitForRealSeconds(engine::Engine& engine, float time) {
    // The deadline is fixed once, so frame lengths do not add up to an error; a `time` of 0 or
    // less ends without waiting a frame.
    const double start = engine.time.RealTime();
    while (engine.time.RealTime() < start + time) co_await engine::NextFrame();
}

engine::Sequence EffectControl::MoveLocal(Object& obj, glm::vec3 to, float duration, Callback0 fn) {
    // Held by pointer because begin and apply are separate function objects: each keeps a copy of
    // the pointer, so what begin stores is what apply reads.
    auto from = std::make_shared<glm::vec3>();
    Tween t = MakeTween(Clock::Scaled, Advance::After, std::move(fn));
    t.begin = [from](Object& o) { *from = o.transform.localPosition; };
    t.apply = [from, to](Object& o, float u) { o.transform.localPosition = glm::mix(*from, to, u); };
    t.finish = [to](Object& o) { o.transform.localPosition = to; };
    // Tested before each step; once the object is hidden, Run goes straight to `finish` and the
    // callback instead of waiting out the duration.
    t.stopEarly = [](const Object& o) { return !o.ActiveInHierarchy(); };
    return Run(&obj, duration, std::move(t));
}

engine::Sequence EffectControl::MoveLocalWaiter(Object& obj, glm::vec3 to, float duration, float time) {
    // Made before the wait, because the object may be gone when it ends.
    Handle<Object> target(&obj);
    co_await engine::WaitSeconds(time);
    Object* o = target.Get();
    if (!o) co_return;
    // Read after the wait, so a move made meanwhile shifts the start point.
    const glm::vec3 from = o->transform.localPosition;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        o = target.Get();
        if (!o) co_return;
        const glm::vec3 at = glm::mix(from, to, Progress(elapsed, duration));
        // Y is taken afresh each frame, so MoveLocalSpecial, which writes only Y, can run on the
        // same object at the same time.
        o->transform.localPosition = {at.x, o->transform.localPosition.y, at.z};
        elapsed += o->GetEngine().time.DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops short of the end as an After tween does, so X and Z are set exactly here.
    if ((o = target.Get())) o->transform.localPosition = {to.x, o->transform.localPosition.y, to.z};
}

engine::Sequence EffectControl::Move(Object& obj, glm::vec3 to, float duration, Callback0 fn) {
    auto from = std::make_shared<glm::vec3>();
    Tween t = MakeTween(Clock::Scaled, Advance::After, std::move(fn));
    t.begin = [from](Object& o) { *from = o.transform.Position(); };
    t.apply = [from, to](Object& o, float u) { o.transform.SetPosition(glm::mix(*from, to, u)); };
    t.finish = [to](Object& o) { o.transform.SetPosition(to); };
    return Run(&obj, duration, std::move(t));
}

engine::Sequence EffectControl::MoveAnchor(engine::UiRect& rec, glm::vec2 to, float duration, Callback0 fn) {
    auto from = std::make_shared<glm::vec2>();
    // Advance::First lets this do without `finish`: for a duration above 0 the loop's last step
    // has progress 1, which gives `to` itself.
    Tween t = MakeTween(Clock::Scaled, Advance::First, std::move(fn));
    t.begin = AnchorStart(from, to);
    t.apply = [from, to](Object& o, float u) { MoveAnchorNow(o, glm::mix(*from, to, u)); };
    return Run(&rec.GetObject(), duration, std::move(t));
}

engine::Sequence EffectControl::Scale(engine::Transform& trans, glm::vec3 to, float duration, Callback0 fn) {
    auto from = std::make_shared<glm::vec3>();
    Tween t = MakeTween(Clock::Scaled, Advance::First, std::move(fn));
    t.begin = [from](Object& o) { *from = o.transform.localScale; };
    t.apply = [from, to](Object& o, float u) { o.transform.localScale = glm::mix(*from, to, quartEaseInOut(u)); };
    return Run(&trans.GetObject(), duration, std::move(t));
}

engine::Sequence EffectControl::FadeOut(engine::UiGraphic& image, float duration, Callback0 fn) {
    Tween t = MakeTween(Clock::Scaled, Advance::First, std::move(fn));
    // The present alpha is not read, and the first frame has already moved: a duration of 0.5 s
    // and a frame of 0.1 s show 0.8 first.
    t.apply = [](Object& o, float u) { SetAlpha(o, 1.0f - u); };
    return Run(&image.GetObject(), duration, std::move(t));
}

engine::Sequence EffectControl::DeActive(Object& obj, float duration, Callback0 fn) {
    Handle<Object> target(&obj);
    co_await engine::WaitSeconds(duration);
    if (Object* o = target.Get()) o->SetActive(false);
    // Runs even if the object has gone, unlike a callback passed through Run.
    if (fn) fn();
}

engine::Sequence EffectControl::StartShakeGO(Object& obj, float shakeRange, float duration) {
    auto start = std::make_shared<glm::vec3>();
    Tween t = MakeTween(Clock::Unscaled, Advance::First, {});
    t.begin = [start](Object& o) { *start = o.transform.Position(); };
    t.apply = [start, shakeRange](Object& o, float) {
        engine::Engine& e = o.GetEngine();
        const glm::vec3 r{RandomShakeRange(e, shakeRange), RandomShakeRange(e, shakeRange),
                          RandomShakeRange(e, shakeRange)};
        // Each offset is taken from the remembered start, not the last position, so the shake
        // cannot wander. It also overwrites other moves made during the shake, and `finish` puts
        // the object back at the start.
        o.transform.SetPosition(*start + r);
    };
    t.finish = [start](Object& o) { o.transform.SetPosition(*start); };
    return Run(&obj, duration, std::move(t));
}

engine::Sequence EffectControl::MoveLocalSpecial(Object& obj, glm::vec3 to, float duration) {
    auto fromY = std::make_shared<float>();
    Tween t = MakeTween(Clock::Scaled, Advance::After, {});
    t.begin = [fromY](Object& o) { *fromY = o.transform.localPosition.y; };
    t.apply = [fromY, to](Object& o, float u) { o.transform.localPosition.y = *fromY + (to.y - *fromY) * u; };
    t.finish = [to](Object& o) { o.transform.localPosition.y = to.y; };
    return Run(&obj, duration, std::move(t));
}

engine::Sequence EffectControl::RotateLocalZ(Object& obj, glm::vec3 to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Tween t = MakeTween(Clock::Scaled, Advance::First, {});
    t.begin = [from](Object& o) { *from = o.transform.LocalEulerAngles(); };
    // All three angles are mixed, each as a plain number with no shorter way round: going from 350
    // to 10 turns back through 340 degrees, not on through 20.
    t.apply = [from, to](Object& o, float u) { o.transform.SetLocalEulerAngles(glm::mix(*from, to, u)); };
    t.finish = [to](Object& o) { o.transform.SetLocalEulerAngles(to); };
    return Run(&obj, duration, std::move(t));
}

engine::Sequence EffectControl::FadeOutCanvas(Object& obj, float duration) { return CanvasAlpha(obj, duration, 1.0f, 0.0f); }
engine::Sequence EffectControl::FadeInCanvas(Object& obj, float duration) { return CanvasAlpha(obj, duration, 0.0f, 1.0f); }
engine::Sequence EffectControl::FadeInCanvasTo(Object& obj, float duration, float a) {
    return CanvasAlpha(obj, duration, 0.0f, a);
}

engine::Sequence EffectControl::MoveAnchor(Object& obj, glm::vec2 to, float duration) {
    auto from = std::make_shared<glm::vec2>();
    Tween t = MakeTween(Clock::Scaled, Advance::First, {});
    t.begin = AnchorStart(from, to);
    t.apply = [from, to](Object& o, float u) { MoveAnchorNow(o, glm::mix(*from, to, u)); };
    // Also covers a duration of 0, where no step is applied and only this moves the rectangle.
    t.finish = [to](Object& o) { MoveAnchorNow(o, to); };
    return Run(&obj, duration, std::move(t));
}

engine::Sequence EffectControl::ScaleInCanvas(Object& obj, float duration) { return CanvasWidth(obj, duration, 0.0f, 1.0f); }
engine::Sequence EffectControl::ScaleOutCanvas(Object& obj, float duration) { return CanvasWidth(obj, duration, 1.0f, 0.0f); }

void EffectControl::FadeOutCanvasNow(Object& obj) { SetAlpha(obj, 0.0f); }
void EffectControl::FadeInCanvasNow(Object& obj) { SetAlpha(obj, 1.0f); }
void EffectControl::MoveAnchorNow(Object& obj, glm::vec2 to) {
    if (auto* r = obj.GetComponent<engine::UiRect>()) r->anchoredPosition = to;
}
void EffectControl::ScaleCanvasNow(Object& obj, float toScale) { obj.transform.localScale = {toScale, 1.0f, 1.0f}; }

float EffectControl::RandomShakeRange(engine::Engine& engine, float range) {
    // A negative range is folded to its size so that the lower bound never exceeds the upper.
    const float r = std::fabs(range);
    return engine.random.Range(-r, r);
}

float EffectControl::quartEaseInOut(float time) {
    const float u = 2.0f * time;
    // The first half is 8 t^4 and the second its mirror image: 0.25 gives 0.03125 and 0.75 gives
    // 0.96875.
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float v = u - 2.0f;
    return -0.5f * (v * v * v * v - 2.0f);
}

}  // namespace colour_road
