// Tic-tac-toe for two players on one device. The component on the board container fills the
// 3 x 3 board cell by cell, places the marks of alternating turns, spins the turn label, checks
// for a complete line (columns before rows, then the diagonals), runs the clock from the first
// move to the result, highlights the winning line and then shows the end panel through the
// animator on its parent. Relies on the shared board layout and the engine's UI and animator.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
class GridLayout;
class UiRect;
class UiText;
}  // namespace engine

namespace puzzles::tic_tac_toe {

inline constexpr int kCells = 9;
// Per cell, index 3 x row + column: 0 empty, 1 player one, 2 player two.
using CellStates = std::array<int, kCells>;

// A complete line: its cells in checking order and the player holding them.
struct Line {
    std::array<int, 3> cells;
    int player;
};

// The first complete line in checking order: for i = 0, 1, 2 column i, then row i; then the
// diagonals 0-4-8 and 2-4-6. None while no line is complete.
std::optional<Line> FindCompleteLine(const CellStates& states);
// "Time: m:ss": whole minutes unpadded, whole seconds in two digits.
std::string GameTimeText(float seconds);
// What the turn label says before the first move and after each one.
inline constexpr const char* kPlayerOneTurn = "Player one's turn";
inline constexpr const char* kPlayerTwoTurn = "Player two's turn";

class TacTacToe : public engine::Component {
public:
    // --- set on the component ------------------------------------------------------------
    // One cell: a button whose child 0 is the mark image.
    engine::Template cell;
    float effectTime = 0.9f;  // seconds of game time for the whole fill
    std::shared_ptr<engine::Sprite> player1;
    std::shared_ptr<engine::Sprite> player2;
    engine::Color spriteColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color markColor{1.0f, 0.8f, 0.2f, 1.0f};
    float markEffectTime = 0.6f;  // seconds for the three highlights

    // --- found at creation and game state ------------------------------------------------
    engine::Handle<engine::GridLayout> grid;
    engine::Handle<engine::UiRect> rect;
    engine::Handle<engine::Object> playerTurnLabel;
    engine::Handle<engine::UiText> winLabel;
    engine::Handle<engine::UiText> timeLabel;
    bool player1Turn = true;
    bool turn = false;    // the turn label is spinning
    bool gaming = false;  // the clock runs
    float time = 0.0f;    // seconds of game time
    CellStates cellStates{};

    // The click of every cell. Refused on a marked cell and once a result is in.
    void cellAction(engine::Object& cellObject, int cellIndex);
    // Reloads the active scene.
    void restart();

    // True from the result on: the board takes no more moves.
    bool HasResult() const { return resultReported; }

    static constexpr const char* kTurnLabelName = "player turn text";
    static constexpr const char* kWinLabelName = "win text";
    static constexpr const char* kTimeLabelName = "game time label";
    static constexpr const char* kGameOver = "game over";
    static constexpr float kSpinDegreesPerSecond = 720.0f;
    static constexpr float kSpinSeconds = 0.5f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Sequence loadGrid();
    engine::Sequence turnlabelEffect();
    void checkCells();
    engine::Sequence markSprites(Line line);
    void gameWon(int player);
    engine::Sequence endGame();

    // The mark image of the board's cell `index`, or none.
    engine::Object* MarkOf(int index) const;
    void SetTurnText(const char* text);

    engine::Handle<engine::Animator> endPanelAnimator;
    engine::SequenceHandle spin;
    bool resultReported = false;
};

}  // namespace puzzles::tic_tac_toe
