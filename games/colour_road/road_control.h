// The endless road: a chain of corner points in the ground plane, one road piece and one
// colour block per segment, and at every corner after the first a dead-end branch with a block
// of the other scheme. Pieces are made hidden below the road, rise when the ball sets off
// towards their corner, and sink back into pools behind it, so a run creates no objects once
// the pools are filled. Relies on the registry for the blocks and switches, and on the effect
// library's moves. X is sideways (left is -X), Z forward, Y up.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class Material;
}

namespace colour_road {

class BlockUnit;

// Marks a road piece.
class RoadUnit : public engine::Component {};

class RoadControl : public engine::Component {
public:
    enum class turn : std::int32_t { left = 0, right = 1, forward = 2 };

    static constexpr float kHiddenRoadY = -8.0f;
    static constexpr float kRaiseRoadSeconds = 0.4f;
    static constexpr float kRaiseBlockSeconds = 0.6f;
    static constexpr float kSinkSeconds = 1.0f;

    // Set on the component.
    int firstRoads = 1;
    turn Turn = turn::left;
    // Builds a road piece: an object with a RoadUnit.
    engine::Template roadTemplate;

    std::vector<engine::Handle<engine::Object>> listRoadDisable;
    std::deque<engine::Handle<engine::Object>> listRoadActive;
    std::deque<engine::Handle<engine::Object>> listBonusActive;
    std::deque<glm::vec3> listPointActive;
    std::deque<bool> listType;
    std::deque<engine::Handle<BlockUnit>> listBlock;
    std::deque<engine::Handle<BlockUnit>> listBlockBonus;
    int countDisable = 0;

    // The next segment's direction for a uniform random `v` in 0..1: a sideways run never
    // turns straight to the other side.
    static turn NextTurn(turn current, float v);
    // The dead end's direction at corner p2, where the road arrives from p1 and leaves for p3.
    static glm::vec3 DeadEndDirection(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);

    void CreateFirstRoad();
    void AddNewPoint(bool isUp);
    void RandTurn();
    void CreatePath(glm::vec3 startPoint, glm::vec3 endPoint, bool isType1, bool isUp);
    void CreateRoadBounus(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, bool isType1, bool isUp);
    // The ball has just set off from a corner: the next switch, one point fewer, one more corner.
    void PlayerCall();
    void RemovePoint();
    engine::Object* GetRoad();
    // Sinks a road piece to `to` in game time; it goes back into the pool on arrival.
    void Move(engine::Handle<engine::Object> obj, glm::vec3 to, float duration);
    // Sinks a dead-end block; it goes back to the block pool on arrival.
    void MoveBlock(engine::Handle<BlockUnit> unit, glm::vec3 to, float duration);
    // Where the dead end of the corner ahead has its block.
    glm::vec3 GetEndPos() const;
    // The material of the true block at the corner ahead (the ball's own colours).
    std::shared_ptr<engine::Material> GetEndMat() const;

protected:
    void OnCreate() override;

private:
    bool RandomType();
    // Raises the pieces of the corner ahead, made hidden one call earlier.
    void RaiseNewestCorner();
};

}  // namespace colour_road
