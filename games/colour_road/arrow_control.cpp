/*
 * Keeps a current switch at the coming corner and retires older ones to a pool. SetNewArrow works
 * out the two directions a corner offers, takes a unit and places it; MoveUpArrow raises it later.
 * A tap taken in OnFrame leads to Turn, which starts the unit's rotation and flips `isDirect0`,
 * and GetDirect turns that choice into a vector. `isDirect0` and the angles on the sign must
 * change together, or the road would point one way and the answer another.
 */
#include "games/colour_road/arrow_control.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/object.h"
#include "games/colour_road/effects/effect_control.h"
#include "games/colour_road/main_audio.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/pool.h"

namespace colour_road {

// --- ArrowUnit ----------------------------------------------------------------------------

void ArrowUnit::OnFirstFrame() {
    if (engine::Object* piece = road.Get()) {
        piece->transform.localScale = {GameDefine::roadDistance, GameDefine::roadTall, GameDefine::roadWidth};
        // Puts the near end half a road width from the pivot: with a distance of 10 and a width of
        // 2, the centre is at -6 and the piece spans -11 to -1. It lies along -x, matching what
        // GetDirect returns for angle 0.
        piece->transform.localPosition = glm::vec3(-1.0f, 0.0f, 0.0f) * ((GameDefine::roadDistance + GameDefine::roadWidth) / 2);
    }
}

void ArrowUnit::StartRotate(glm::vec3 from, glm::vec3 to) {
    if (roting) return;
    StartSequence(RotateY(from, to));
}

engine::Sequence ArrowUnit::RotateY(glm::vec3 from, glm::vec3 to) {
    roting = true;
    const auto turnTo = [this](glm::vec3 angles) {
        if (engine::Object* r = roadR.Get()) r->transform.SetLocalEulerAngles(angles);
        if (engine::Object* a = arrow.Get()) a->transform.SetLocalEulerAngles(angles);
    };
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += GetEngine().time.DeltaTime();
        // Capped at 1 so a long frame cannot overshoot the target; a zero duration goes straight
        // to the end without dividing by it.
        turnTo(glm::mix(from, to, duration <= 0.0f ? 1.0f : std::min(1.0f, elapsed / duration)));
        co_await engine::NextFrame();
    }
    turnTo(to);
    roting = false;
}

// --- ArrowControl -------------------------------------------------------------------------

void ArrowControl::OnFrame() {
    if (MainState::GetState() != MainState::State::Ingame || isGameOver) return;
    MainObjControl* registry = MainObjControl::Instant();
    // Asking takes the tap, so one that arrives during a turn is used up and not saved for later.
    if (!registry || !registry->TakeTap()) return;
    Turn();
}

void ArrowControl::Turn() {
    ArrowUnit* unit = currentArrow.Get();
    if (!unit || unit->roting) return;
    unit->StartRotate(listDirect[isDirect0 ? 0 : 1], listDirect[isDirect0 ? 1 : 0]);
    // Flipped only after the angles above were read from it. GetDirect gives the new direction at
    // once, while the visible turn still takes `duration`.
    isDirect0 = !isDirect0;
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundDown);
}

void ArrowControl::CheckArrow() {
    if (!currentArrow) return;
    listArrowActive.push_back(currentArrow);
    // The switch just replaced stays up for one more corner: when C is placed, B joins the list
    // and A, the one before it, sinks.
    if (listArrowActive.size() < 2) return;
    engine::Handle<ArrowUnit> oldest = listArrowActive.front();
    listArrowActive.pop_front();
    if (ArrowUnit* unit = oldest.Get()) {
        const glm::vec3 p = unit->GetTransform().Position();
        Move(oldest, {p.x, kHiddenY, p.z}, kSinkSeconds, true);
    }
}

ArrowUnit* ArrowControl::GetArrow() {
    if (ArrowUnit* pooled = TakeFromPool<ArrowUnit>(listArrowDisable, PoolEnd::Oldest)) return pooled;
    return MakeFromTemplate<ArrowUnit>(GetEngine(), arrowTemplate, "ArrowControl");
}

void ArrowControl::SetArrow(ArrowUnit& arrow) { listArrowDisable.emplace_back(&arrow); }

void ArrowControl::SetNewArrow(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    CheckArrow();
    ArrowUnit* unit = GetArrow();
    currentArrow = unit;
    if (!unit) return;
    // In each case below the sign is moved towards the side of the corner that has neither the
    // incoming road nor an offered direction.
    const glm::vec3 back{0, 0, -1}, toRight{1, 0, 0}, toLeft{-1, 0, 0};
    glm::vec3 offset{0.0f};
    glm::vec3 side = left;
    if (p1.z == p3.z) {
        side = p1.x <= p3.x ? right : left;
        offset = back * f;
    } else if (p1.x == p3.x) {
        side = left;
        offset = toRight * f;
    } else if (p1.x != p2.x) {  // sideways, then forward
        // For p1 (0,0,0), p2 (4,0,0), p3 (4,0,6) the side is right, straight on, and the sign sits
        // at z -1.2.
        side = p1.x < p2.x ? right : left;
        offset = back * f;
    } else if (p3.x <= p2.x) {  // forward, then sideways
        // For p1 (0,0,0), p2 (0,0,5), p3 (-3,0,5) the side is left and the sign sits at x +1.2.
        side = left;
        offset = toRight * f;
    } else {
        side = right;
        offset = toLeft * f;
    }
    listDirect = {foward, side};
    // The first switch is put straight at its corner; later ones wait at kHiddenY until
    // MoveUpArrow.
    if (isFirst) {
        unit->GetTransform().SetPosition(p2);
        isFirst = false;
    } else {
        unit->GetTransform().SetPosition({p2.x, kHiddenY, p2.z});
    }
    if (engine::Object* sign = unit->arrow.Get()) sign->transform.localPosition = {offset.x, kSignHeight, offset.z};
    // The starting direction is random, so a switch may already point the right way and need no
    // tap.
    const int m = GetEngine().random.Range(0, 2);
    for (const engine::Handle<engine::Object>& part : {unit->arrow, unit->roadR}) {
        if (engine::Object* o = part.Get()) o->transform.SetEulerAngles(listDirect[static_cast<size_t>(m)]);
    }
    isDirect0 = m == 0;
}

void ArrowControl::MoveUpArrow() {
    ArrowUnit* unit = currentArrow.Get();
    if (!unit) return;
    const glm::vec3 p = unit->GetTransform().Position();
    Move(currentArrow, {p.x, 0.0f, p.z}, kRaiseSeconds, false);
}

glm::vec3 ArrowControl::GetDirect() const {
    // Exact comparison works because the entries are copies of `left`, `right` and `foward`; the
    // last, 90, falls through to +z.
    const float y = listDirect[isDirect0 ? 0 : 1].y;
    if (y == 0.0f) return {-1.0f, 0.0f, 0.0f};
    if (y == 180.0f) return {1.0f, 0.0f, 0.0f};
    return {0.0f, 0.0f, 1.0f};
}

void ArrowControl::Move(engine::Handle<ArrowUnit> unit, glm::vec3 to, float duration, bool isSet) {
    ArrowUnit* u = unit.Get();
    if (!u) return;
    // Both ends are held as handles, since the control or the switch may be gone when the move
    // arrives.
    engine::Handle<ArrowControl> self(this);
    StartSequence(EffectControl::Move(u->GetObject(), to, duration, [self, unit, isSet] {
        ArrowControl* arrows = self.Get();
        if (ArrowUnit* arrow = unit.Get(); arrows && arrow && isSet) arrows->SetArrow(*arrow);
    }));
}

}  // namespace colour_road
