/*
 * Plays the burst of a broken block: a pooled unit is placed and turned, takes on the block's
 * colours, and throws its pieces outwards while they shrink. Boom and PlayerBoom differ in how
 * they place the unit, then share Reset, which starts one Jump for each live piece and one
 * WaitReturn. WaitReturn hands the unit back to BoomControl, so it must not finish before the
 * jumps do.
 */
#include "games/colour_road/boom_control.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/pool.h"

namespace colour_road {

// --- OrangeMest ---------------------------------------------------------------------------

void OrangeMest::OnCreate() {
    if (!boomMat) return;
    // Each unit gets its own copy, shared by its pieces, so recolouring it once changes them all
    // and leaves other units alone.
    boomMat = boomMat->Clone();
    for (const auto& piece : listTrans) {
        if (engine::Object* o = piece.Get()) {
            if (auto* renderer = o->GetComponent<engine::MeshRenderer>()) renderer->material = boomMat;
        }
    }
}

glm::vec3 OrangeMest::PieceStart(int index) {
    // Four pieces to a row: index 6 is row 1, column 2, which gives x 0.125 and y 0.
    const int m = index / 4, i = index % 4;
    return {-0.375f + 0.25f * static_cast<float>(i), -0.33f + 0.33f * static_cast<float>(m), 0.0f};
}

void OrangeMest::Boom(const engine::Transform& trans) {
    GetTransform().SetPosition(trans.Position());
    // The block's x scale tells which way it lies; a block along z needs no turn.
    GetTransform().SetEulerAngles(trans.localScale.x == kAlongZScale ? glm::vec3(0.0f) : R);
    const auto* renderer = trans.GetObject().GetComponent<engine::MeshRenderer>();
    Reset(renderer ? renderer->material : nullptr);
}

void OrangeMest::PlayerBoom(glm::vec3 position, bool isLeft, const std::shared_ptr<engine::Material>& blockMat) {
    GetTransform().SetPosition(position);
    GetTransform().localScale = {0.8f, 0.8f, 0.3f};
    GetTransform().SetEulerAngles(isLeft ? glm::vec3(0.0f) : R);
    Reset(blockMat);
}

void OrangeMest::Reset(const std::shared_ptr<engine::Material>& blockMat) {
    if (blockMat && boomMat) {
        for (const char* property : {"_FrontColor", "_TopColor", "_LeftColor"}) {
            // Colours are copied instead of sharing the block's material, so the pieces keep their
            // own. If either material is missing, the former colours stay.
            boomMat->SetColor(property, blockMat->GetColor(property));
        }
    }
    for (int k = 0; k < kPieces; ++k) {
        engine::Object* piece = listTrans[static_cast<size_t>(k)].Get();
        if (!piece) continue;
        // A reused unit still has its pieces scattered and shrunk to nothing, so place and size
        // are restored before the jump.
        piece->transform.localPosition = PieceStart(k);
        piece->transform.localScale = scale;
        StartSequence(Jump(piece, PieceStart(k)));
    }
    StartSequence(WaitReturn());
}

engine::Sequence OrangeMest::Jump(engine::Handle<engine::Object> box, glm::vec3 direct) {
    const float v = GetEngine().random.Range(speedMin, speedMax);
    // The start position doubles as the direction, away from the centre of the grid. Its x is
    // never 0 in any column, so there is always a length to normalise.
    const glm::vec3 direction = glm::normalize(direct);
    float counter = 0.0f;
    while (counter < duration) {
        const float dt = GetEngine().time.DeltaTime();
        counter += dt;
        engine::Object* piece = box.Get();
        if (!piece) co_return;
        piece->transform.localPosition += direction * v * dt;
        // The counter is advanced first, so the last pass reaches 1 and leaves the piece at scale
        // 0.
        piece->transform.localScale = glm::mix(scale, glm::vec3(0.0f), std::min(1.0f, counter / duration));
        co_await engine::NextFrame();
    }
}

engine::Sequence OrangeMest::WaitReturn() {
    // The extra fifth of `duration` lets the jumps end first; a unit reused earlier would have old
    // and new jumps moving the same pieces.
    co_await engine::WaitSeconds(1.2f * duration);
    MainObjControl* registry = MainObjControl::Instant();
    if (BoomControl* booms = registry ? registry->boomControl.Get() : nullptr) booms->SetBoom(*this);
}

// --- BoomControl --------------------------------------------------------------------------

OrangeMest* BoomControl::GetBoom() {
    // A template copy is made only when the pool has none to give, so the number of units follows
    // the bursts that overlap.
    if (OrangeMest* pooled = TakeFromPool<OrangeMest>(listBoom, PoolEnd::Newest)) return pooled;
    return MakeFromTemplate<OrangeMest>(GetEngine(), boomTemplate, "BoomControl");
}

void BoomControl::SetBoom(OrangeMest& boom) { listBoom.emplace_back(&boom); }

void BoomControl::ShowBoom(const engine::Transform& trans) {
    if (OrangeMest* boom = GetBoom()) boom->Boom(trans);
}

void BoomControl::ShowPlayerBoom(glm::vec3 position, bool isLeft, const std::shared_ptr<engine::Material>& blockMat) {
    if (OrangeMest* boom = GetBoom()) boom->PlayerBoom(position, isLeft, blockMat);
}

}  // namespace colour_road
