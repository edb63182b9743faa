// The in-game display: the run's score and the pause button. At the end of a run the score
// label glides from `from` to `to` and grows from `fromScale` to full size, in game time.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiRect;
class UiText;
}  // namespace engine

namespace colour_road {

class InGameScript : public engine::Component {
public:
    engine::Handle<engine::UiRect> recScore;
    engine::Handle<engine::UiText> scoreTxt;
    // Shown during a run; the lost screen has no use for it.
    engine::Handle<engine::Object> pauseButton;
    float scoreDuration = 0.5f;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    glm::vec3 fromScale{1.0f};
    int scoreInt = 0;

    // Score 0 at `from` with `fromScale`; shown only when continuing into a run.
    void Reset(bool isContinue);
    void UpScoreTxt();
    void SetScoreTxt(int value);
    void Pause();
    void MoveScoreDown();
    void SetActive(bool isActive);

private:
    engine::Sequence AnimScore();
};

}  // namespace colour_road
