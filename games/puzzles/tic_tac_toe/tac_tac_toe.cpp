/*
 * Runs a two-player game on a 3 x 3 board, from filling in the cells to showing the end panel.
 * Each click goes through cellAction, which records the move in cellStates, shows the mark, passes
 * the turn and then has the board checked. A complete line or a full board leads to gameWon, which
 * locks the board, stops the clock and starts the delayed end panel. Timed effects run as
 * sequences beside this flow, while OnFrame only turns the label and advances the clock according
 * to two flags.
 */
#include "games/puzzles/tic_tac_toe/tac_tac_toe.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/board_layout.h"

namespace puzzles::tic_tac_toe {
namespace {

constexpr int kColumns = 3;

// Checking order: column i before row i, lower i first, then the two diagonals.
constexpr std::array<std::array<int, 3>, 8> kLines{{
    {0, 3, 6}, {0, 1, 2}, {1, 4, 7}, {3, 4, 5}, {2, 5, 8}, {6, 7, 8}, {0, 4, 8}, {2, 4, 6},
}};

}  // namespace

// Comparing with the first cell is enough once that cell is known to be non-empty; without that
// test three empty cells would count as a line. If one move completes two lines, the earlier one
// in kLines is returned.
std::optional<Line> FindCompleteLine(const CellStates& states) {
    for (const auto& cells : kLines) {
        const int first = states[static_cast<size_t>(cells[0])];
        if (first != 0 && states[static_cast<size_t>(cells[1])] == first && states[static_cast<size_t>(cells[2])] == first) {
            return Line{cells, first};
        }
    }
    return std::nullopt;
}

// Rounds down, so 125.7 seconds gives 2 minutes and 5 seconds, "Time: 2:05". Minutes are not split
// into hours: 3725 seconds reads "Time: 62:05".
std::string GameTimeText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    char text[32];
    std::snprintf(text, sizeof text, "Time: %d:%02d", minutes, rest);
    return text;
}

void TacTacToe::OnCreate() {
    engine::Engine& e = GetEngine();
    grid = GetObject().GetComponent<engine::GridLayout>();
    rect = GetObject().GetComponent<engine::UiRect>();
    auto named = [&e](const char* name) {
        engine::Object* found = e.Find(name);
        if (!found) engine::Log::Error(std::string("TacTacToe: no object named \"") + name + "\"");
        return found;
    };
    auto textNamed = [&named](const char* name) {
        engine::Object* found = named(name);
        return found ? found->GetComponent<engine::UiText>() : nullptr;
    };
    playerTurnLabel = named(kTurnLabelName);
    winLabel = textNamed(kWinLabelName);
    timeLabel = textNamed(kTimeLabelName);
    // Without this animator the game still plays to a result; only the end panel stays away.
    if (GetObject().Parent()) endPanelAnimator = GetObject().Parent()->GetComponent<engine::Animator>();
    if (!endPanelAnimator) engine::Log::Error("TacTacToe: the board's parent has no end panel animator");
    if (!grid || !rect) {
        engine::Log::Error("TacTacToe: the board has no grid layout");
        return;
    }
    // Cells are sized before the fill starts, so each one appears at its final size.
    SizeSquareCells(*grid, *rect, kColumns);
    StartSequence(loadGrid());
}

engine::Sequence TacTacToe::loadGrid() {
    engine::Handle<TacTacToe> self(this);
    return StaggeredFill(kCells, effectTime, StaggerWait::AfterEach, [self](int index) {
        TacTacToe* game = self.Get();
        if (!game || !game->cell) return;
        engine::Object* made = game->GetEngine().Instantiate(game->cell, &game->GetObject());
        if (!made) return;
        // The name is the link between object and board index: the click handler parses it back
        // and MarkOf searches by it, so it must keep the CellName form.
        made->name = CellName(index);
        engine::Handle<engine::Object> madeHandle(made);
        if (auto* button = made->GetComponent<engine::UiButton>()) {
            // Handles are captured because the click comes long after this call; either object may
            // be gone by then.
            button->onClick.AddListener([self, madeHandle] {
                TacTacToe* g = self.Get();
                engine::Object* clicked = madeHandle.Get();
                if (!g || !clicked) return;
                if (const auto parsed = CellIndex(*clicked)) g->cellAction(*clicked, *parsed);
            });
        }
        if (engine::Object* mark = made->Child(0)) mark->SetActive(false);
    });
}

void TacTacToe::cellAction(engine::Object& cellObject, int cellIndex) {
    if (cellIndex < 0 || cellIndex >= kCells) return;
    // A taken cell or a finished game leaves everything untouched, including whose turn it is.
    if (resultReported || cellStates[static_cast<size_t>(cellIndex)] != 0) return;
    gaming = true;
    engine::Object* mark = cellObject.Child(0);
    auto* image = mark ? mark->GetComponent<engine::UiImage>() : nullptr;
    if (image) image->color = spriteColor;
    if (player1Turn) {
        cellStates[static_cast<size_t>(cellIndex)] = 1;
        if (image) image->sprite = player1;
        SetTurnText(kPlayerTwoTurn);
    } else {
        cellStates[static_cast<size_t>(cellIndex)] = 2;
        if (image) image->sprite = player2;
        SetTurnText(kPlayerOneTurn);
    }
    if (mark) mark->SetActive(true);
    player1Turn = !player1Turn;
    // A move within half a second of the last would otherwise leave the older sequence running,
    // and its end would cut the new spin short.
    StopSequence(spin);
    spin = StartSequence(turnlabelEffect());
    // Comes last, since the check reads the state stored above and the highlight needs the mark in
    // place.
    checkCells();
}

void TacTacToe::SetTurnText(const char* text) {
    if (!playerTurnLabel) return;
    if (auto* label = playerTurnLabel->GetComponent<engine::UiText>()) label->text = text;
}

// At 720 degrees per second for 0.5 seconds the label makes about one full turn. Frame steps
// rarely add up to exactly 360, so the rotation is set back to identity at the end.
engine::Sequence TacTacToe::turnlabelEffect() {
    turn = true;
    co_await engine::WaitSeconds{kSpinSeconds};
    turn = false;
    if (playerTurnLabel) playerTurnLabel->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Lines are tested before the full board, so a ninth move that completes a line is a win and not a
// draw.
void TacTacToe::checkCells() {
    if (const auto line = FindCompleteLine(cellStates)) {
        StartSequence(markSprites(*line));
        gameWon(line->player);
        return;
    }
    for (int state : cellStates) {
        if (state == 0) return;
    }
    gameWon(0);
}

engine::Object* TacTacToe::MarkOf(int index) const {
    engine::Object* found = GetObject().FindChild(CellName(index));
    return found ? found->Child(0) : nullptr;
}

// Takes the line by value because the sequence outlives the local in checkCells. With the default
// 0.6 seconds, the marks light up at about 0.2, 0.4 and 0.6.
engine::Sequence TacTacToe::markSprites(Line line) {
    for (int index : line.cells) {
        co_await engine::WaitSeconds{markEffectTime / 3.0f};
        engine::Object* mark = MarkOf(index);
        if (auto* image = mark ? mark->GetComponent<engine::UiImage>() : nullptr) image->color = markColor;
    }
}

// Player 0 means a draw. The flag set here makes cellAction refuse further moves, and clearing
// gaming freezes the time shown.
void TacTacToe::gameWon(int player) {
    resultReported = true;
    gaming = false;
    if (winLabel) winLabel->text = player == 0 ? std::string("DRAW") : "PLAYER " + std::to_string(player) + " WINS";
    if (timeLabel) timeLabel->text = GameTimeText(time);
    StartSequence(endGame());
}

engine::Sequence TacTacToe::endGame() {
    // Starts together with the highlights, so the panel follows half a second after the last one;
    // a draw waits equally long.
    co_await engine::WaitSeconds{markEffectTime + 0.5f};
    if (endPanelAnimator) endPanelAnimator->SetBool(kGameOver, true);
}

void TacTacToe::restart() { RestartActiveScene(GetEngine()); }

void TacTacToe::OnFrame() {
    const float dt = GetEngine().time.DeltaTime();
    if (turn && playerTurnLabel) playerTurnLabel->transform.Rotate({kSpinDegreesPerSecond * dt, 0.0f, 0.0f});
    if (gaming) time += dt;
}

}  // namespace puzzles::tic_tac_toe
