/*
 * Rolls the ball from corner to corner in a per-frame coroutine that reads the next point from the
 * road, tests the switch and then has the road advance. Setting off also starts a parallel
 * coroutine that bursts the block being passed and fades the ball's colour. A failed corner ends
 * the rolling loop and starts a third coroutine, which plays the crash and reports the lost run.
 * The order within a pass matters, because advancing the road drops the front entries the other
 * steps read.
 */
#include "games/colour_road/player_control.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "games/colour_road/arrow_control.h"
#include "games/colour_road/boom_control.h"
#include "games/colour_road/camera_controller.h"
#include "games/colour_road/color_block_control.h"
#include "games/colour_road/in_game_script.h"
#include "games/colour_road/lost_script.h"
#include "games/colour_road/main_audio.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/road_control.h"

namespace colour_road {
namespace {

// Tolerance for comparing directions component by component, and for treating two x positions as
// the same line.
constexpr float kSame = 1e-3f;

MainObjControl* Registry() { return MainObjControl::Instant(); }

RoadControl* Road() {
    MainObjControl* r = Registry();
    return r ? r->roadCrt.Get() : nullptr;
}

void Play(TypeAudio type) {
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(type);
}

}  // namespace

void PlayerControl::OnCreate() {
    // Holds just the ball's height; corner points lie at y = 0, so adding this to one gives the
    // ball's position over it.
    startPoint = {0.0f, GetTransform().Position().y, 0.0f};
    RoadControl* road = Road();
    if (!road || road->listPointActive.empty() || road->listType.empty()) {
        engine::Log::Error("PlayerControl: the road must be built before the ball");
        return;
    }
    targetPos = road->listPointActive.front() + startPoint;
    currentType = road->listType.front();
    HardChangeColor(currentType);
    isGameover = false;
}

// Leaves currentType alone, so a caller must set that too: ColorSequence skips its fade when
// currentType already matches.
void PlayerControl::HardChangeColor(bool isType1) {
    if (playerMat) playerMat->SetColor("_Color", isType1 ? c1 : c2);
}

// Meant for one call per run; a second would start another loop moving the same ball and advancing
// the same road.
void PlayerControl::Go() { StartSequence(RunSequence()); }

// 1146 degrees is about 20 radians, so at speed 10 the spin suits a ball of radius 0.5. World
// space keeps the axis fixed while the ball turns.
void PlayerControl::RollBy(glm::vec3 axis, float seconds) {
    GetTransform().Rotate(axis * speedR * seconds, engine::Space::World);
}

engine::Sequence PlayerControl::RunSequence() {
    for (;;) {
        if (isGameover) co_return;
        RoadControl* road = Road();
        if (!road || road->listPointActive.size() < 2 || road->listType.size() < 2) co_return;
        currentPos = targetPos;
        // Point 0 is the corner the ball stands on and point 1 the next, since PlayerCall drops
        // the front on each pass. The first pass rolls from z = 0 to z = 14.
        targetPos = road->listPointActive[1] + startPoint;
        // The starting corner has no dead end, so there is no switch to test.
        if (isFirst) {
            isFirst = false;
        } else if (!isTest && !CheckGameOver(currentPos, targetPos)) {
            co_return;
        }
        // Must precede PlayerCall, which pops the front block and type: here type 1 still belongs
        // to the branch leaving the corner ahead.
        ChangeColor(road->listType[1]);
        if (MainObjControl* registry = Registry()) {
            if (CameraController* camera = registry->camCrt.Get()) camera->NewTarget(targetPos);
        }
        road->PlayerCall();

        GetTransform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // An exact comparison is enough, because a segment changes one coordinate and adds zero to
        // the others.
        const bool sideways = currentPos.x != targetPos.x;
        const float distance = sideways ? std::fabs(targetPos.x - currentPos.x) : std::fabs(targetPos.z - currentPos.z);
        const float time = distance / speed;
        const glm::vec3 axis = !sideways ? glm::vec3(1, 0, 0)
                                         : (targetPos.x < currentPos.x ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1));
        float timer = 0.0f;
        while (timer < time) {
            const float dt = GetEngine().time.DeltaTime();
            timer += dt;
            // The clamp lands the last frame exactly on the corner. A 14-unit segment at speed 10
            // takes 1.4 s.
            GetTransform().SetPosition(glm::mix(currentPos, targetPos, std::min(1.0f, timer / time)));
            RollBy(axis, dt);
            co_await engine::NextFrame();
        }
    }
}

// Compares the switch's direction with the unit vector to the next corner; the height in both
// points cancels out. With no switch control the corner counts as missed.
bool PlayerControl::CheckGameOver(glm::vec3 pStart, glm::vec3 pEnd) {
    MainObjControl* registry = Registry();
    ArrowControl* arrows = registry ? registry->arrowCrt.Get() : nullptr;
    const glm::vec3 way = glm::normalize(pEnd - pStart);
    if (arrows && glm::all(glm::lessThan(glm::abs(arrows->GetDirect() - way), glm::vec3(kSame)))) {
        MainCanvas* canvas = MainCanvas::Main();
        if (InGameScript* score = canvas ? canvas->inGameScript.Get() : nullptr) score->UpScoreTxt();
        return true;
    }
    isGameover = true;
    if (arrows) arrows->isGameOver = true;
    GoDie();
    return false;
}

void PlayerControl::ChangeColor(bool isType1) {
    RoadControl* road = Road();
    // Taken now as a handle, because the road drops this block from its list before the delayed
    // burst happens.
    engine::Handle<BlockUnit> passed = road && !road->listBlock.empty() ? road->listBlock.front() : nullptr;
    StartSequence(ColorSequence(passed, isType1));
}

engine::Sequence PlayerControl::ColorSequence(engine::Handle<BlockUnit> passed, bool isType1) {
    co_await engine::WaitSeconds(kBurstDelaySeconds);
    if (BlockUnit* block = passed.Get()) {
        MainObjControl* registry = Registry();
        if (ColorBlockControl* blocks = registry ? registry->colorBlockCrt.Get() : nullptr) blocks->SetBlock(*block);
        if (BoomControl* booms = registry ? registry->boomControl.Get() : nullptr) booms->ShowBoom(block->GetTransform());
        // Moved away after the burst has been given the block's transform, so the burst is placed
        // where the block stood.
        block->GetTransform().SetPosition({0.0f, -100.0f, 0.0f});
        Play(TypeAudio::SoundScore);
    }
    // With two colours, a differing type means the ball still shows the other one, which is the
    // fade's starting colour.
    if (isType1 == currentType) co_return;
    const engine::Color from = isType1 ? c2 : c1;
    const engine::Color to = isType1 ? c1 : c2;
    float timer = 0.0f;
    while (timer < duration) {
        timer += GetEngine().time.DeltaTime();
        if (playerMat) playerMat->SetColor("_Color", glm::mix(from, to, std::min(1.0f, timer / duration)));
        co_await engine::NextFrame();
    }
    currentType = isType1;
}

void PlayerControl::GoDie() { StartSequence(DieSequence()); }

engine::Sequence PlayerControl::DieSequence() {
    const float distance = GameDefine::blockDistance - kCrashShort;
    const float time = distance / speed;
    const glm::vec3 start = currentPos;
    RoadControl* road = Road();
    // Just the x of this point is used. Without a road it equals the start, so the crash runs
    // forward.
    const glm::vec3 end = road ? road->GetEndPos() : start;
    glm::vec3 direction{0, 0, 1}, axis{1, 0, 0};
    const bool forward = std::fabs(end.x - start.x) < kSame;
    if (!forward) {
        const bool toRight = start.x <= end.x;
        direction = toRight ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
        axis = toRight ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1);
    }
    const glm::vec3 stop = start + direction * distance;
    GetTransform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float timer = 0.0f;
    while (timer < time) {
        const float dt = GetEngine().time.DeltaTime();
        timer += dt;
        GetTransform().SetPosition(glm::mix(start, stop, std::min(1.0f, timer / time)));
        RollBy(axis, dt);
        co_await engine::NextFrame();
    }
    GetTransform().SetPosition(stop);
    Play(TypeAudio::SoundStop);
    if (engine::Object* ball = model.Get()) ball->SetActive(false);
    MainObjControl* registry = Registry();
    if (BoomControl* booms = registry ? registry->boomControl.Get() : nullptr) {
        // The road has not advanced since the missed corner, so its front block still supplies the
        // material in the ball's colour.
        booms->ShowPlayerBoom(GetTransform().Position(), forward, road ? road->GetEndMat() : nullptr);
    }
    co_await engine::WaitSeconds(kAfterCrashSeconds);
    MainCanvas* canvas = MainCanvas::Main();
    if (LostScript* lost = canvas ? canvas->lostScript.Get() : nullptr) lost->GameOver();
}

}  // namespace colour_road
