// Sudoku: fills a random solution grid, removes clues while the puzzle keeps exactly one
// solution until at most "max clues" remain, builds the board box by box, fades the covers,
// shows the number panel and reveals the solution on request. Cells are box-major:
// index = 9 × box + 3 × (row in box) + (column in box).
// Solutions are counted on bitmasks over an int board, most-constrained cell first, always
// from blank cells; the labels only show the result. Removal passes are capped so a target
// the generator cannot reach never keeps the game generating.
// Relies on the board conventions, the engine's UI (GridLayout, UiText, UiImage, UiSlider) and sequences.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"

namespace engine {
class GridLayout;
class Object;
struct Sprite;
class UiImage;
class UiRect;
class UiSlider;
class UiText;
}  // namespace engine

namespace puzzles::sudoku {

enum class clueGenerator { simple = 0, efficient = 1, automatic = 2 };

struct cell {
    engine::Handle<engine::UiText> label;  // the cell's text; none until the board is built
    int solution = 0;                      // 1–9; 0 while unset
    bool clue = false;
    int gridIndex = 0;                     // the cell's box
};

// Row, column and box peers of a cell (0–80), each set holding the cell itself.
struct PeerSets {
    std::array<int, 9> row, column, box;
};
const PeerSets& PeersOf(int index);

class Sudoku : public engine::Component {
public:
    static constexpr const char* kMaxCluesKey = "max clues";
    static constexpr int kDefaultMaxClues = 50;
    // The slider's range: the generator reaches 22 in a few dozen passes; 81 keeps every clue.
    static constexpr int kFewestMaxClues = 22;
    static constexpr int kMostMaxClues = 81;
    // Removal passes before the fewest-clue puzzle seen is kept: a pass takes 1–2 ms here, so
    // even an unreachable target ends within about a third of a second.
    static constexpr int kPassCap = 200;

    // --- set on the component ---------------------------------------------------------------
    clueGenerator clueGeneratorType = clueGenerator::automatic;
    float effectTime = 1.5f;  // seconds
    engine::Color emptyColor{1, 1, 1, 1};
    engine::Color labelColor{0, 0, 0, 1};
    engine::Color clueColor{0.8f, 0.8f, 0.8f, 1};
    engine::Color clueLabelColor{0, 0, 0, 1};
    engine::Color correctColor{0.6f, 0.9f, 0.6f, 1};
    engine::Color wrongColor{0.95f, 0.55f, 0.55f, 1};
    float fadeSpeed = 1.0f;  // alpha per second
    int simpleClueGeneratorMinClues = 25;  // the efficient method reaches low targets in fewer passes
    engine::Template cell;      // background image, child 0 text, child 1 cover, tag "cell", outline off
    engine::Template cellGrid;  // one box: a grid layout container
    engine::Handle<engine::UiText> loadingText;
    engine::Handle<engine::Object> numbers;
    engine::Handle<engine::UiImage> newButton;
    std::shared_ptr<engine::Sprite> cellBackground;
    engine::Handle<engine::UiText> maxCluesText;
    engine::Handle<engine::UiSlider> maxCluesSlider;
    engine::Handle<engine::UiImage> maxCluesHandle;

    // --- state ------------------------------------------------------------------------------
    int maxClues = kDefaultMaxClues;
    int clueAttempts = 0;
    engine::Handle<engine::GridLayout> grid;
    engine::Handle<engine::UiRect> rect;
    bool fade = false;
    int solutionCount = 0;
    std::vector<puzzles::sudoku::cell> cells;
    std::vector<int> notClues;

    // --- bound to the UI --------------------------------------------------------------------
    void showSolution();
    // Reloads the scene, only once the board is ready (the new-game button fully opaque).
    void restart();
    // The slider's change handler: stores, shows and uses its whole value, tints the handle.
    void updateMaxClues();

    // --- internal, open to tests and benchmarks ---------------------------------------------
    // A complete solution grid in 81 new records (restarting from empty at a dead end).
    void generate();
    // A new solution grid in the existing records, keeping their labels.
    void regenerate();
    // A digit for `index` that no filled peer holds, from a random start; 0 when none fits.
    int getNumber(int index);
    // The digits (bits 1–9) that the row, column or box peers of `index` (itself skipped) hold
    // as their solution.
    std::uint16_t horizontal(int index) const;
    std::uint16_t vertical(int index) const;
    std::uint16_t box(int index) const;
    // Removal passes until at most maxClues clues remain (or the pass cap), then shows the result.
    void getClues();
    // One removal pass over all 81 cells, in random or most-constrained order.
    void generateClues();
    int clues() const;
    // Removes the clue at `index` if the puzzle keeps exactly one solution.
    void checkForClue(int index);
    // Clue cells among the row, column and box peers (each set counting the cell itself).
    int surroundingClueCount(int index) const;
    // Counts the solutions of the clue cells, from blank non-clue cells, stopping at two
    // (notClues is listed afresh from the clue flags).
    int checkSolutions();
    // The handle's tint for a target.
    static engine::Color HandleTint(int target);
    // "max clues" as stored: absent or 0 is the default; others are kept in the slider's range.
    static int StoredTarget(int stored);
    // How many passes the last getClues ran.
    int Passes() const { return passes; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    struct SearchBoard;
    struct ClueTally;
    bool fillSolution();
    void listNotClues();
    std::uint16_t PeerDigits(int index, const std::array<int, 9>& peers) const;
    void newSolution(SearchBoard& board);
    void backtrack(SearchBoard& board, int index, int digit);
    engine::Sequence loadGrid();
    engine::Sequence showNumbers();
    engine::Sequence solution();
    void showResult();
    void showTarget();

    std::vector<engine::Handle<engine::UiImage>> covers;       // child 1 of each cell
    std::vector<engine::Handle<engine::UiImage>> backgrounds;  // each cell's own image
    engine::Handle<engine::Object> currentBox;  // the box being filled while building
    engine::SequenceHandle revealing;
    int passes = 0;
};

}  // namespace puzzles::sudoku
