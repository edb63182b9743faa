// The ball: it rolls from corner to corner at `speed`, bursts the block on each segment 0.4 s
// after setting off and takes on the colour of the true branch at the corner ahead. At each
// corner after the first the switch decides: along the true road the score rises, into the dead
// end the ball rolls on, crashes into the dead end's block and bursts, and the run ends.
// Relies on the road, switches, bursts, screens and sounds through the registry, which must
// exist before the ball is created.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"

namespace engine {
class Material;
}

namespace colour_road {

class BlockUnit;

class PlayerControl : public engine::Component {
public:
    static constexpr float kBurstDelaySeconds = 0.4f;
    static constexpr float kCrashShort = 0.6f;  // the crash stops this far before the block
    static constexpr float kAfterCrashSeconds = 0.1f;

    float speed = 10.0f;
    float speedR = 1146.0f;  // degrees per second
    std::shared_ptr<engine::Material> playerMat;
    engine::Color c1{1.0f}, c2{1.0f};
    float duration = 0.3f;  // seconds of the colour change
    // The ball's model, hidden at the crash (this object keeps running the crash).
    engine::Handle<engine::Object> model;
    bool isTest = false;

    glm::vec3 startPoint{0.0f};
    glm::vec3 currentPos{0.0f};
    glm::vec3 targetPos{0.0f};
    bool currentType = true;
    bool isFirst = true;
    bool isGameover = false;

    // Starts the run.
    void Go();
    void Run() { Go(); }
    // True when the corner was passed; starts the crash otherwise.
    bool CheckGameOver(glm::vec3 pStart, glm::vec3 pEnd);
    void ChangeColor(bool isType1);
    void HardChangeColor(bool isType1);
    void GoDie();

protected:
    void OnCreate() override;

private:
    engine::Sequence RunSequence();
    engine::Sequence ColorSequence(engine::Handle<BlockUnit> passed, bool isType1);
    engine::Sequence DieSequence();
    void RollBy(glm::vec3 axis, float seconds);
};

}  // namespace colour_road
