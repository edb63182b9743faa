// The corner switches: a turnable piece of road with an arrow sign at each corner, offering
// forward and one side. A tap turns the switch of the corner ahead to its other direction;
// taps over the UI, a tap already used this frame (the one that started the run) and taps
// while it still turns do nothing. Passed switches sink and return to a pool.
// Relies on the registry's tap and the game state.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace colour_road {

class ArrowUnit : public engine::Component {
public:
    engine::Handle<engine::Object> arrow;  // the sign
    engine::Handle<engine::Object> road;   // the piece joining the corner to the chosen branch
    engine::Handle<engine::Object> roadR;  // what turns; holds `road`
    float duration = 0.12f;                 // seconds to turn
    bool roting = false;

    // Turns from `from` to `to` (Euler angles) unless already turning.
    void StartRotate(glm::vec3 from, glm::vec3 to);

protected:
    void OnFirstFrame() override;

private:
    engine::Sequence RotateY(glm::vec3 from, glm::vec3 to);
};

class ArrowControl : public engine::Component {
public:
    static constexpr float kHiddenY = -5.5f;
    static constexpr float kRaiseSeconds = 0.5f;
    static constexpr float kSinkSeconds = 1.0f;
    static constexpr float kSignHeight = 2.81f;

    float f = 1.2f;  // distance of the sign from the corner
    engine::Template arrowTemplate;

    std::deque<engine::Handle<ArrowUnit>> listArrowDisable;
    std::deque<engine::Handle<ArrowUnit>> listArrowActive;
    engine::Handle<ArrowUnit> currentArrow;
    std::array<glm::vec3, 2> listDirect{};
    const glm::vec3 left{0.0f, 0.0f, 0.0f};
    const glm::vec3 right{0.0f, 180.0f, 0.0f};
    const glm::vec3 foward{0.0f, 90.0f, 0.0f};
    bool isDirect0 = true;
    bool isFirst = true;
    bool isGameOver = false;

    // Places a switch at corner p2, where the road arrives from p1 and leaves for p3.
    void SetNewArrow(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);
    // Raises the current switch; nothing when there is none yet.
    void MoveUpArrow();
    // The direction the current switch points to, as a unit vector.
    glm::vec3 GetDirect() const;
    // Turns the current switch, as a tap does.
    void Turn();

    void CheckArrow();
    ArrowUnit* GetArrow();
    void SetArrow(ArrowUnit& arrow);
    // Moves a switch to `to` in game time; `isSet`: back into the pool on arrival.
    void Move(engine::Handle<ArrowUnit> unit, glm::vec3 to, float duration, bool isSet);

protected:
    void OnFrame() override;
};

}  // namespace colour_road
