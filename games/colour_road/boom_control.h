// Bursts: a block the ball rolls over, or the ball at its crash, flies apart as twelve small
// pieces that shrink away. BoomControl keeps a pool of burst objects; each carries an
// OrangeMest with its pieces and its own copy of the pieces' material, so bursts that play at
// the same time keep their own colours. Game time.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace colour_road {

class OrangeMest : public engine::Component {
public:
    static constexpr int kPieces = 12;
    // A block of exactly this X scale lies along Z, and bursts without turning.
    static constexpr float kAlongZScale = 1.2f;

    std::array<engine::Handle<engine::Object>, kPieces> listTrans;
    // The pieces' material; made this burst's own at creation.
    std::shared_ptr<engine::Material> boomMat;
    float duration = 0.5f;
    float speedMin = 2.0f;
    float speedMax = 5.0f;
    glm::vec3 scale{0.25f, 0.33f, 1.0f};
    glm::vec3 R{0.0f, 90.0f, 0.0f};

    // The burst of a block.
    void Boom(const engine::Transform& trans);
    // The burst of the ball at `position`; `isLeft`: the crash ran forward.
    void PlayerBoom(glm::vec3 position, bool isLeft, const std::shared_ptr<engine::Material>& blockMat);
    void Reset(const std::shared_ptr<engine::Material>& blockMat);
    // Where piece `index` starts, in the burst's own plane.
    static glm::vec3 PieceStart(int index);

protected:
    void OnCreate() override;

private:
    engine::Sequence Jump(engine::Handle<engine::Object> box, glm::vec3 direct);
    engine::Sequence WaitReturn();
};

class BoomControl : public engine::Component {
public:
    // Builds a burst object: an OrangeMest with its twelve pieces.
    engine::Template boomTemplate;
    std::vector<engine::Handle<OrangeMest>> listBoom;

    OrangeMest* GetBoom();
    void SetBoom(OrangeMest& boom);
    void ShowBoom(const engine::Transform& trans);
    void ShowPlayerBoom(glm::vec3 position, bool isLeft, const std::shared_ptr<engine::Material>& blockMat);
};

}  // namespace colour_road
