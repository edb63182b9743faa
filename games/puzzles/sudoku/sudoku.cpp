/*
 * Makes a Sudoku, removes clues until few enough remain, and shows it. OnFirstFrame fills a
 * solution grid and starts loadGrid, which creates the cells on screen one by one and then calls
 * getClues; that sets `fade`, on which OnFrame uncovers the board and brings in the number panel.
 * Everything shares `cells`, whose index runs box by box, nine cells to a box, and not along the
 * board's rows. A cell keeps its solution digit even when it is no longer a clue, and both the
 * uniqueness search and the final reveal depend on that.
 */
#include "games/puzzles/sudoku/sudoku.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/board_layout.h"

namespace puzzles::sudoku {
namespace {

// Inside Sudoku, `cell` names the template field.
using CellRecord = puzzles::sudoku::cell;

constexpr int kCells = 81;
constexpr int kRebuildAfterAttempts = 30;

// Index 40 is box 4, inner row 1, inner column 1, so s = 30 and t = 10. Its row is 30, 31, 32, 39,
// 40, 41, 48, 49, 50 and its column 10, 13, 16, 37, 40, 43, 64, 67, 70. Each list contains the
// cell itself, so users must skip it.
std::array<PeerSets, kCells> MakePeers() {
    std::array<PeerSets, kCells> peers{};
    for (int i = 0; i < kCells; ++i) {
        const int b = i / 9, r = (i % 9) / 3, c = i % 3;
        const int s = 27 * (b / 3) + 3 * r;
        const int t = 9 * (b % 3) + c;
        // Three neighbours within a box are 1 apart and the next box to the right is 9 on; down a
        // column the steps are 3 and 27.
        static constexpr int kRowSteps[9] = {0, 1, 2, 9, 10, 11, 18, 19, 20};
        static constexpr int kColumnSteps[9] = {0, 3, 6, 27, 30, 33, 54, 57, 60};
        for (int k = 0; k < 9; ++k) {
            peers[static_cast<size_t>(i)].box[static_cast<size_t>(k)] = 9 * b + k;
            peers[static_cast<size_t>(i)].row[static_cast<size_t>(k)] = s + kRowSteps[k];
            peers[static_cast<size_t>(i)].column[static_cast<size_t>(k)] = t + kColumnSteps[k];
        }
    }
    return peers;
}

// The board row and column of a box-major index.
int RowOf(int i) { return 3 * (i / 27) + (i % 9) / 3; }
// Index 32 is in box 3 at inner place 5: row 3 × 1 + 1 = 4, column 3 × 0 + 2 = 2.
int ColumnOf(int i) { return 3 * ((i / 9) % 3) + i % 3; }

std::string Digit(int d) { return std::to_string(d); }

// Set bits of a digit mask (bits 1–9); a table, as the portable builtin is a library call.
constexpr std::array<std::uint8_t, 1024> kBitCounts = [] {
    std::array<std::uint8_t, 1024> counts{};
    // The count for m builds on the smaller m >> 1, already filled in: counts[6] = counts[3] + 0 =
    // 2.
    for (unsigned m = 1; m < 1024; ++m) counts[m] = static_cast<std::uint8_t>(counts[m >> 1] + (m & 1u));
    return counts;
}();

}  // namespace

const PeerSets& PeersOf(int index) {
    // Built on the first call and kept for the rest of the program, so the returned references
    // stay valid.
    static const std::array<PeerSets, kCells> peers = MakePeers();
    return peers[static_cast<size_t>(index)];
}

// Digits as bits 1–9 per row, column and box, for the count.
struct Sudoku::SearchBoard {
    // 0 marks an empty cell.
    std::array<int, kCells> digit{};
    int limit = 2;           // the count stops once it found this many
    int excluded = -1;       // a cell that may not take `excludedDigit`
    int excludedDigit = 0;
    std::array<std::uint16_t, 9> rows{}, columns{}, boxes{};
    // The digits already placed in the cell's row, column or box; what is missing from the mask
    // can still go there.
    std::uint16_t Used(int i) const {
        return rows[static_cast<size_t>(RowOf(i))] | columns[static_cast<size_t>(ColumnOf(i))] |
               boxes[static_cast<size_t>(i / 9)];
    }
    void Set(int i, int d) {
        const auto bit = static_cast<std::uint16_t>(1u << d);
        digit[static_cast<size_t>(i)] = d;
        rows[static_cast<size_t>(RowOf(i))] |= bit;
        columns[static_cast<size_t>(ColumnOf(i))] |= bit;
        boxes[static_cast<size_t>(i / 9)] |= bit;
    }
    // Needs the same digit that Set was given. A digit is placed only where its row, column and
    // box lack it, so each bit belongs to one cell and clearing it takes nothing from another.
    void Clear(int i, int d) {
        const auto keep = static_cast<std::uint16_t>(~(1u << d));
        digit[static_cast<size_t>(i)] = 0;
        rows[static_cast<size_t>(RowOf(i))] &= keep;
        columns[static_cast<size_t>(ColumnOf(i))] &= keep;
        boxes[static_cast<size_t>(i / 9)] &= keep;
    }
};

// --- start and frames ---------------------------------------------------------------------

void Sudoku::OnCreate() {
    grid = GetObject().GetComponent<engine::GridLayout>();
    rect = GetObject().GetComponent<engine::UiRect>();
}

// The start runs on the first frame, once the board container has been laid out.
void Sudoku::OnFirstFrame() {
    if (numbers) numbers->SetActive(false);
    if (newButton) newButton->SetAlpha(0.3f);
    if (grid && rect) SizeSquareCells(*grid, *rect, 3);
    // The target must be known before the generator is chosen below, since the automatic choice
    // depends on it.
    maxClues = StoredTarget(GetEngine().Settings().GetInt(kMaxCluesKey, 0));
    // Restoring the stored value is not a change by the player, so the slider's listeners are left
    // out.
    if (maxCluesSlider) maxCluesSlider->SetValueWithoutNotify(static_cast<float>(maxClues));
    showTarget();
    if (clueGeneratorType == clueGenerator::automatic) {
        // Automatic is settled here once; later code only asks whether the type is efficient and
        // treats anything else as simple.
        clueGeneratorType = maxClues < simpleClueGeneratorMinClues ? clueGenerator::efficient : clueGenerator::simple;
    }
    // Must come before loadGrid, which stores labels in the records; generate replaces all records
    // and would drop those labels.
    generate();
    StartSequence(loadGrid());
}

void Sudoku::OnFrame() {
    if (!fade) return;
    if (newButton) newButton->SetAlpha(1.0f);
    if (loadingText) loadingText->color = {1, 1, 1, 0};
    // showNumbers activates the panel itself, and from then on this test no longer starts the
    // sequence.
    if (numbers && !numbers->ActiveSelf()) StartSequence(showNumbers());
    // The first cover stands for all: they come from one template and lose the same step each
    // frame. If it is missing, the fade ends at once.
    if (!covers.empty() && covers.front() && covers.front()->Alpha() > 0.0f) {
        const float step = GetEngine().time.DeltaTime() * fadeSpeed;
        for (auto& cover : covers) {
            if (cover) cover->SetAlpha(std::max(0.0f, cover->Alpha() - step));
        }
    } else {
        fade = false;
    }
}

// --- settings -----------------------------------------------------------------------------

int Sudoku::StoredTarget(int stored) {
    // 0 is the default asked for when nothing is stored, so it means "no choice yet" and is not
    // clamped up to the minimum.
    if (stored == 0) return kDefaultMaxClues;
    return std::clamp(stored, kFewestMaxClues, kMostMaxClues);
}

// More clues turn the handle from red towards green: 30 gives red 0.70 and green 0.23, 65 gives
// 0.35 and 0.50.
engine::Color Sudoku::HandleTint(int v) {
    return {(100.0f - static_cast<float>(v)) / 100.0f, static_cast<float>(v) / 130.0f, 0.2f, 1.0f};
}

void Sudoku::showTarget() {
    if (maxCluesText) maxCluesText->text = "Max clues: " + std::to_string(maxClues);
    if (maxCluesHandle) maxCluesHandle->color = HandleTint(maxClues);
}

void Sudoku::updateMaxClues() {
    if (!maxCluesSlider) return;
    // The fraction is cut off. The new target is only stored and shown; a finished board stays as
    // it is, and the next start of the scene reads the value back.
    maxClues = static_cast<int>(maxCluesSlider->Value());
    GetEngine().Settings().SetInt(kMaxCluesKey, maxClues);
    showTarget();
}

void Sudoku::restart() {
    // The exact comparison works because alpha is assigned, not accumulated: 0.3 at the start, 1.0
    // once the puzzle is ready. Until then a press is ignored.
    if (newButton && newButton->Alpha() == 1.0f) RestartActiveScene(GetEngine());
}

// --- the solution grid --------------------------------------------------------------------

std::uint16_t Sudoku::PeerDigits(int index, const std::array<int, 9>& peers) const {
    std::uint16_t digits = 0;
    for (int peer : peers) {
        // The cell is in its own peer list; counting it would make its own digit look taken.
        if (peer != index) digits = static_cast<std::uint16_t>(digits | (1u << cells[static_cast<size_t>(peer)].solution));
    }
    return static_cast<std::uint16_t>(digits & 0x3FEu);  // an unset peer (0) holds no digit
}

std::uint16_t Sudoku::horizontal(int index) const { return PeerDigits(index, PeersOf(index).row); }
std::uint16_t Sudoku::vertical(int index) const { return PeerDigits(index, PeersOf(index).column); }
std::uint16_t Sudoku::box(int index) const { return PeerDigits(index, PeersOf(index).box); }

// Tries all nine digits from a random start and wraps round: start 8 gives 8, 9, 1 … 7. Returns 0
// when the peers already hold all nine.
int Sudoku::getNumber(int index) {
    const int start = GetEngine().random.Range(1, 10);
    const unsigned taken = horizontal(index) | vertical(index) | box(index);
    for (int k = 0; k < 9; ++k) {
        const int digit = (start - 1 + k) % 9 + 1;
        if (!(taken & (1u << digit))) return digit;
    }
    return 0;
}

// Fills in index order without ever going back, so it can run into a cell with no digit left and
// returns false. Callers must clear every solution first, as leftover digits would count as taken,
// and must start over after a failure.
bool Sudoku::fillSolution() {
    for (int i = 0; i < kCells; ++i) {
        CellRecord& c = cells[static_cast<size_t>(i)];
        c.gridIndex = i / 9;
        c.clue = true;
        const int digit = getNumber(i);
        if (digit == 0) return false;
        c.solution = digit;
    }
    return true;
}

void Sudoku::generate() {
    do {
        cells.assign(kCells, CellRecord{});
    } while (!fillSolution());
}

// Unlike generate, this keeps the records and resets only their solutions, because the labels on
// screen are already linked to them. fillSolution turns every cell back into a clue.
void Sudoku::regenerate() {
    cells.resize(kCells);
    do {
        for (CellRecord& c : cells) c.solution = 0;
    } while (!fillSolution());
}

// --- removing clues -----------------------------------------------------------------------

int Sudoku::clues() const {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const CellRecord& c) { return c.clue; }));
}

// Clue cells per row, column and box: a cell's peer count is the sum of its three tallies.
struct Sudoku::ClueTally {
    std::array<int, 9> rows{}, columns{}, boxes{};
    explicit ClueTally(const std::vector<CellRecord>& cells) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            if (!cells[static_cast<size_t>(i)].clue) continue;
            ++rows[static_cast<size_t>(RowOf(i))];
            ++columns[static_cast<size_t>(ColumnOf(i))];
            ++boxes[static_cast<size_t>(i / 9)];
        }
    }
    // A clue counts itself in all three tallies, so a full board gives 27. That does not disturb
    // generateClues, whose candidates are all still clues and get the same extra 3.
    int Around(int i) const {
        return rows[static_cast<size_t>(RowOf(i))] + columns[static_cast<size_t>(ColumnOf(i))] +
               boxes[static_cast<size_t>(i / 9)];
    }
};

int Sudoku::surroundingClueCount(int index) const { return ClueTally(cells).Around(index); }

// newSolution fills only the cells listed here, so the list must be renewed after a clue flag
// changes and before a search.
void Sudoku::listNotClues() {
    notClues.clear();
    for (int i = 0; i < kCells; ++i) {
        if (!cells[static_cast<size_t>(i)].clue) notClues.push_back(i);
    }
}

// Counts the ways to complete the current clues, stopping at the board's default limit: 2 means
// "two or more".
int Sudoku::checkSolutions() {
    listNotClues();
    SearchBoard board;
    for (int i = 0; i < kCells; ++i) {
        const CellRecord& c = cells[static_cast<size_t>(i)];
        if (c.clue) board.Set(i, c.solution);
    }
    // The search adds to this count and never resets it.
    solutionCount = 0;
    newSolution(board);
    return solutionCount;
}

// Depth-first search that branches on the empty cell with the fewest possible digits, which keeps
// the tree small. It leaves the board as it found it and reports through `solutionCount`.
void Sudoku::newSolution(SearchBoard& board) {
    if (solutionCount >= board.limit) return;
    int best = -1;
    std::uint16_t bestFree = 0;
    // One above the nine digits a cell can have, so the first empty cell is always accepted.
    int bestCount = 10;
    for (int i : notClues) {
        if (board.digit[static_cast<size_t>(i)] != 0) continue;
        auto free = static_cast<std::uint16_t>(~board.Used(i) & 0x3FEu);
        // Without the known digit, whatever the search completes differs from the solution grid.
        if (i == board.excluded) free = static_cast<std::uint16_t>(free & ~(1u << board.excludedDigit));
        const int count = kBitCounts[free];
        if (count == 0) return;  // a dead end
        if (count < bestCount) {
            best = i;
            bestFree = free;
            bestCount = count;
            // No cell can do better than one digit except a dead end, and one later in the list is
            // met at the next level.
            if (count == 1) break;
        }
    }
    // No empty cell is left, so this board is a full solution.
    if (best < 0) {
        ++solutionCount;
        return;
    }
    for (int d = 1; d <= 9; ++d) {
        if (!(bestFree & (1u << d))) continue;
        board.Set(best, d);
        newSolution(board);
        // The undo comes before the limit check, so the board is restored even when the search
        // stops early.
        backtrack(board, best, d);
        if (solutionCount >= board.limit) return;
    }
}

void Sudoku::backtrack(SearchBoard& board, int index, int digit) { board.Clear(index, digit); }

// Tries the board without this clue and puts the clue back if the puzzle would no longer be
// unique.
void Sudoku::checkForClue(int index) {
    CellRecord& removed = cells[static_cast<size_t>(index)];
    removed.clue = false;
    listNotClues();
    // The clues are a part of the solution grid, so that grid is one solution; a second one
    // exists exactly when the freed cell can hold another digit. Searching for that alone
    // gives the count stopped at two without proving the first again.
    SearchBoard board;
    for (int i = 0; i < kCells; ++i) {
        const CellRecord& c = cells[static_cast<size_t>(i)];
        if (c.clue) board.Set(i, c.solution);
    }
    // One other solution is enough to decide, so the search ends at the first.
    board.limit = 1;
    board.excluded = index;
    board.excludedDigit = removed.solution;
    solutionCount = 0;
    newSolution(board);
    // Adds the solution grid itself: nothing else found gives 1 and the cell stays empty, one
    // found gives 2 and the clue returns.
    solutionCount += 1;
    if (solutionCount != 1) removed.clue = true;
}

// Offers every cell for removal exactly once. Once is enough: taking further clues away can only
// add solutions, so a clue that was needed earlier stays needed.
void Sudoku::generateClues() {
    for (CellRecord& c : cells) c.clue = true;
    std::vector<int> candidates(kCells);
    for (int i = 0; i < kCells; ++i) candidates[static_cast<size_t>(i)] = i;
    engine::Random& random = GetEngine().random;
    std::vector<int> mostConstrained;
    while (!candidates.empty()) {
        size_t pick = 0;
        if (clueGeneratorType == clueGenerator::efficient) {
            // Counted anew each round, since the previous checkForClue may have removed a clue.
            const ClueTally tally(cells);
            int most = -1;
            mostConstrained.clear();
            for (size_t k = 0; k < candidates.size(); ++k) {
                const int count = tally.Around(candidates[k]);
                if (count > most) {
                    most = count;
                    mostConstrained.clear();
                }
                // These are positions in `candidates`, not cell indices; the cell is looked up
                // after the pick.
                if (count == most) mostConstrained.push_back(static_cast<int>(k));
            }
            // Ties are broken at random, so repeated passes over one solution grid can lead to
            // different puzzles.
            pick = static_cast<size_t>(mostConstrained[static_cast<size_t>(
                random.Range(0, static_cast<int>(mostConstrained.size())))]);
        } else {
            pick = static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())));
        }
        const int index = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        checkForClue(index);
    }
}

// Repeats whole removal passes until the target or the cap is reached. Each pass starts again from
// all 81 clues, so passes do not build on one another; only the best result is carried along.
void Sudoku::getClues() {
    passes = 0;
    std::vector<CellRecord> fewest = cells;
    int fewestClues = clues();
    while (clues() > maxClues) {
        if (passes == kPassCap) {
            // Keep the best puzzle seen with the solution grid it was made from.
            for (size_t i = 0; i < cells.size(); ++i) {
                // The solution has to be copied with the clue flag, as regenerate may have changed
                // the grid since that pass.
                cells[i].solution = fewest[i].solution;
                cells[i].clue = fewest[i].clue;
            }
            engine::Log::Warning("Sudoku: no puzzle with at most " + std::to_string(maxClues) + " clues after " +
                                 std::to_string(kPassCap) + " passes; keeping one with " +
                                 std::to_string(fewestClues));
            break;
        }
        ++clueAttempts;
        // The count rises before the test, so the 30th efficient pass is the first on a new
        // solution grid, and each later grid lasts 30 passes. The simple generator stays on its
        // first grid.
        if (clueAttempts >= kRebuildAfterAttempts && clueGeneratorType == clueGenerator::efficient) {
            clueAttempts = 0;
            regenerate();
        }
        generateClues();
        ++passes;
        if (const int n = clues(); n < fewestClues) {
            fewestClues = n;
            fewest = cells;
        }
    }
    // Reached with the target met or the cap hit, so the board is uncovered either way.
    showResult();
    fade = true;
}

// --- the board on screen ------------------------------------------------------------------

void Sudoku::showResult() {
    for (size_t i = 0; i < cells.size() && i < backgrounds.size(); ++i) {
        const CellRecord& c = cells[i];
        if (c.label) {
            c.label->text = c.clue ? Digit(c.solution) : "";
            c.label->color = c.clue ? clueLabelColor : labelColor;
        }
        if (engine::UiImage* background = backgrounds[i].Get()) {
            background->color = c.clue ? clueColor : emptyColor;
            // A clue drops the sprite and shows plain colour; only cells to be filled in have the
            // background picture.
            background->sprite = c.clue ? nullptr : cellBackground;
        }
    }
}

engine::Sequence Sudoku::loadGrid() {
    // Both lists get their full length first, so a cell lacking a part leaves an empty entry and
    // the other indices still match.
    covers.assign(kCells, {});
    backgrounds.assign(kCells, {});
    co_await StaggeredFill(kCells, effectTime, StaggerWait::BeforeEach, [this](int i) {
        engine::Engine& e = GetEngine();
        // The numbering runs box by box, so every ninth cell opens a new box: cell 9 creates Box1,
        // and cells 10 to 17 join it.
        if (i % 9 == 0) {
            currentBox = e.Instantiate(cellGrid, &GetObject());
            currentBox->name = "Box" + std::to_string(i / 9);  // boxes by number, for paths
        }
        if (!currentBox) return;
        engine::Object* made = e.Instantiate(cell, currentBox.Get());
        made->name = CellName(i);
        if (engine::Object* text = made->Child(0)) cells[static_cast<size_t>(i)].label = text->GetComponent<engine::UiText>();
        if (engine::Object* cover = made->Child(1)) covers[static_cast<size_t>(i)] = cover->GetComponent<engine::UiImage>();
        backgrounds[static_cast<size_t>(i)] = made->GetComponent<engine::UiImage>();
        auto* boxGrid = currentBox->GetComponent<engine::GridLayout>();
        auto* boxRect = currentBox->GetComponent<engine::UiRect>();
        if (boxGrid && boxRect) SizeSquareCells(*boxGrid, *boxRect, 3);
    });
    co_await engine::WaitSeconds{0.2f};
    // A plain call with no waits inside: the frame lasts until the puzzle is found, by which time
    // all cells have been created.
    getClues();
}

engine::Sequence Sudoku::showNumbers() {
    engine::Object* panel = numbers.Get();
    if (!panel) co_return;
    // Hidden before the panel appears, so that the children can come in one at a time.
    for (engine::Object* child : panel->Children()) child->SetActive(false);
    panel->SetActive(true);
    // Children 1 to 10 appear first, together taking two thirds of effectTime, and child 0 follows
    // after a pause. The second bound covers a panel with fewer children.
    for (int k = 1; k <= 10 && k < panel->ChildCount(); ++k) {
        panel->Child(k)->SetActive(true);
        co_await engine::WaitSeconds{effectTime / 15.0f};
    }
    co_await engine::WaitSeconds{0.5f};
    if (panel->ChildCount() > 0) panel->Child(0)->SetActive(true);
}

void Sudoku::showSolution() {
    // Ends a reveal still running, so that two do not write to the same cells.
    StopSequence(revealing);
    revealing = StartSequence(solution());
}

engine::Sequence Sudoku::solution() {
    for (size_t i = 0; i < cells.size(); ++i) {
        CellRecord& c = cells[i];
        if (c.clue || !c.label) continue;
        // Compared before the label is overwritten below; a cell left empty counts as wrong.
        const bool right = c.label->text == Digit(c.solution);
        if (i < backgrounds.size() && backgrounds[i]) backgrounds[i]->color = right ? correctColor : wrongColor;
        c.label->text = Digit(c.solution);
        // One 81st of effectTime per revealed cell; clues are skipped without a wait, so 54 open
        // cells take two thirds of it.
        co_await engine::WaitSeconds{effectTime / 81.0f};
    }
}

}  // namespace puzzles::sudoku
