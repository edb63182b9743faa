/*
 * Keeps the run's count, shows it in the label and glides that label at the run's end. Reset()
 * undoes MoveScoreDown(): the label returns to its start and the pause button is shown again.
 * Widgets are reached through handles that are tested at each use, so a missing one is skipped.
 */
#include "games/colour_road/in_game_script.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/pause_script.h"

namespace colour_road {

void InGameScript::Reset(bool isContinue) {
    scoreInt = 0;
    SetScoreTxt(0);
    if (engine::UiRect* rect = recScore.Get()) {
        rect->anchoredPosition = from;
        rect->GetTransform().localScale = fromScale;
    }
    if (engine::Object* button = pauseButton.Get()) button->SetActive(true);
    SetActive(isContinue);
}

void InGameScript::UpScoreTxt() {
    ++scoreInt;
    SetScoreTxt(scoreInt);
}

// Changes the label only; callers that mean to change the count set scoreInt themselves.
void InGameScript::SetScoreTxt(int value) {
    if (engine::UiText* text = scoreTxt.Get()) text->text = std::to_string(value);
}

void InGameScript::Pause() {
    MainCanvas* canvas = MainCanvas::Main();
    // PauseScript checks the game state itself, so a press outside a run is ignored there.
    if (PauseScript* pause = canvas ? canvas->pauseScript.Get() : nullptr) pause->PauseGame();
}

void InGameScript::MoveScoreDown() {
    if (engine::Object* button = pauseButton.Get()) button->SetActive(false);
    // LostScript waits a fixed 0.5 seconds after calling this, which matches the default
    // scoreDuration; with a longer one the label would still be gliding when the best score
    // appears.
    StartSequence(AnimScore());
}

void InGameScript::SetActive(bool isActive) { GetObject().SetActive(isActive); }

engine::Sequence InGameScript::AnimScore() {
    float elapsed = 0.0f;
    while (elapsed <= scoreDuration) {
        elapsed += GetEngine().time.DeltaTime();
        const float u = scoreDuration <= 0.0f ? 1.0f : std::min(1.0f, elapsed / scoreDuration);
        // Looked up again in each pass, because the label may go away between frames.
        if (engine::UiRect* rect = recScore.Get()) {
            rect->anchoredPosition = glm::mix(from, to, u);
            rect->GetTransform().localScale = glm::mix(fromScale, glm::vec3(1.0f), u);
        }
        co_await engine::NextFrame();
    }
    // Sets the end values outright, which also covers a negative scoreDuration, where the loop
    // never runs.
    if (engine::UiRect* rect = recScore.Get()) {
        rect->anchoredPosition = to;
        rect->GetTransform().localScale = glm::vec3(1.0f);
    }
}

}  // namespace colour_road
