/*
 * Runs the sliding puzzle from the stored level to the finished picture. OnCreate sizes the grid
 * and starts a sequence that lays out base tiles, waits for the layout, then deals and reveals the
 * picture tiles. OnFrame turns pointer input into Press, Drag and Release, which end in
 * PlacePressedTile and the check in done. No table records which tile is on which cell: that is
 * read from anchored positions, so a tile at rest must stand exactly on a base tile.
 */
#include "games/puzzles/sliding_puzzle/sliding_puzzle.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/store/settings_store.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/board_layout.h"
#include "games/puzzles/sliding_puzzle/sliding_rules.h"

namespace puzzles::sliding_puzzle {
namespace {

// Anchored positions are copied from base tiles, so equal means equal up to float noise.
constexpr float kSamePlace = 0.01f;

bool SamePlace(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < kSamePlace && std::abs(a.y - b.y) < kSamePlace; }

// Relies on the child order of the tile template: the number holder first, then the two borders.
void HideDecorations(engine::Object& t) {
    for (int i = 0; i < 3; ++i) {
        if (engine::Object* child = t.Child(i)) child->SetActive(false);
    }
}

void SetEffect(engine::Object& t) {
    if (auto* a = t.GetComponent<engine::Animator>()) a->SetBool(SlidingPuzzle::kEffect, true);
}

}  // namespace

// The object must carry a UiRect; this is not checked here.
glm::vec2 SlidingPuzzle::Anchored(const engine::Object& o) { return o.GetComponent<engine::UiRect>()->anchoredPosition; }

void SlidingPuzzle::SetAnchored(engine::Object& o, glm::vec2 position) {
    o.GetComponent<engine::UiRect>()->anchoredPosition = position;
}

float SlidingPuzzle::Spacing(bool horizontal) const {
    if (!grid) return 0.0f;
    return horizontal ? grid->spacing.x : grid->spacing.y;
}

// Each early return leaves tiles empty, and OnFrame does nothing while they are, so a badly set up
// board only logs an error.
void SlidingPuzzle::OnCreate() {
    grid = GetObject().GetComponent<engine::GridLayout>();
    rect = GetObject().GetComponent<engine::UiRect>();
    if (!grid || !rect || !tilesPanel || puzzles.empty()) {
        engine::Log::Error("SlidingPuzzle: the board needs a grid layout, a tiles panel and at least one level");
        return;
    }
    const int stored = GetEngine().Settings().GetInt(kLevelKey, 0);
    // With 5 levels a stored 7 plays index 4, shown to the player as level 5.
    level = std::clamp(stored, 0, static_cast<int>(puzzles.size()) - 1);
    if (levelLabel) levelLabel->text = "- Level " + std::to_string(level + 1) + " -";
    size = puzzles[static_cast<size_t>(level)].size;
    sourceImage = puzzles[static_cast<size_t>(level)].image;
    // A 1 × 1 board would have no tile to move, and the offsets ±size would be the same as ±1,
    // which Drag uses to tell the axes apart.
    if (size < 2 || !sourceImage) {
        engine::Log::Error("SlidingPuzzle: level " + std::to_string(level + 1) + " needs a picture and a size of 2 or more");
        return;
    }
    totalLength = size * size;
    cellWidth = SizeSquareCells(*grid, *rect, size);
    if (centerVertically) {
        // Needs the cell width worked out just above, so the order of these two steps is fixed.
        grid->padding.top = CenteredTopPadding(LaidOutSize(*rect).y, cellWidth, grid->spacing.y, size);
    }
    StartSequence(addBaseTiles());
}

engine::Sequence SlidingPuzzle::addBaseTiles() {
    for (int i = 0; i < totalLength; ++i) {
        engine::Object* base = GetEngine().Instantiate(baseTile, &GetObject());
        base->name = CellName(i);
        baseTiles.emplace_back(base);
    }
    co_await engine::NextFrame{};  // the layout places the base tiles
    // Deals again until the order can be solved. About half of all random orders can, so two tries
    // are typical. The tiles are still inactive, so rejected deals are not seen.
    do {
        addTiles();
    } while (!solvable());
    // Named, not temporaries of the co_await expression, which this compiler can destroy twice.
    std::function<void(int)> reveal = [this](int i) {
        // Looked up when its turn comes, because the reveal is spread over time and the tile may
        // be gone by then.
        engine::Object* t = tiles[static_cast<size_t>(i)].mainTile.Get();
        if (!t) return;
        if (!displayNumbers) {
            if (engine::Object* number = t->Child(0)) number->SetActive(false);
        }
        for (int border : {1, 2}) {
            engine::Object* b = t->Child(border);
            if (auto* image = b ? b->GetComponent<engine::UiImage>() : nullptr) image->color = borderEffectColor;
        }
        t->SetActive(true);
    };
    engine::Sequence fill = StaggeredFill(static_cast<int>(tiles.size()), spawnEffectTime, StaggerWait::BeforeEach, std::move(reveal));
    co_await std::move(fill);
}

engine::Object* SlidingPuzzle::MakeTile(const engine::Rect& slice, glm::vec2 position, glm::vec2 tileSize) {
    engine::Object* t = GetEngine().Instantiate(mainTile, &tilesPanel->GetObject());
    auto* r = t->GetComponent<engine::UiRect>();
    // The position is copied from a base tile, so anchors and panel must give it the same meaning
    // as on the board; otherwise the tile would miss its cell.
    r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f}).SetSize(tileSize).SetPosition(position);
    if (auto* image = t->GetComponent<engine::UiImage>()) {
        image->sprite = engine::Sprite::Create(sourceImage, slice, {0.0f, 0.0f}, 100.0f);
    }
    return t;
}

// Tile k is cut from cell k and put on cell order[k]. Only N² - 1 cells are dealt, which leaves
// the last one as the gap. For size 3, tile 4 shows row 1, column 1, carries the number 5 and has
// base tile 4 as its home, wherever it is dealt.
void SlidingPuzzle::addTiles() {
    clearAll();
    const std::vector<int> order = RandomOrder(GetEngine().random, totalLength - 1);
    for (int k = 0; k < totalLength - 1; ++k) {
        const engine::Object& onto = *baseTiles[static_cast<size_t>(order[static_cast<size_t>(k)])];
        engine::Object* t = MakeTile(SliceOf(sourceImage->Width(), sourceImage->Height(), size, k / size, k % size),
                                     Anchored(onto), {cellWidth, cellWidth});
        t->name = CellName(k);
        t->SetActive(false);
        engine::Object* numberHolder = t->Child(0);
        engine::Object* numberText = numberHolder ? numberHolder->Child(0) : nullptr;
        if (auto* text = numberText ? numberText->GetComponent<engine::UiText>() : nullptr) text->text = std::to_string(k + 1);
        tiles.push_back({baseTiles[static_cast<size_t>(k)], t, k + 1});
    }
}

// Emptying the list matters as much as destroying the objects: the position checks go through
// tiles, so a former deal no longer counts.
void SlidingPuzzle::clearAll() {
    for (const tile& t : tiles) {
        if (t.mainTile) GetEngine().Destroy(t.mainTile.Get());
    }
    tiles.clear();
}

// Gives -1 for a position that is on no cell, such as that of a tile in the middle of a drag.
int SlidingPuzzle::CellOf(glm::vec2 anchored) const {
    for (size_t i = 0; i < baseTiles.size(); ++i) {
        if (baseTiles[i] && SamePlace(Anchored(*baseTiles[i]), anchored)) return static_cast<int>(i);
    }
    return -1;
}

// Cells start at 0 and tiles between cells are skipped, so during a drag the tile's old cell can
// read 0 as well as the gap. A solved 2 × 2 board gives 1, 2, 3, 0.
std::vector<int> SlidingPuzzle::NumbersByCell() const {
    std::vector<int> numbers(static_cast<size_t>(totalLength), 0);
    for (const tile& t : tiles) {
        if (!t.mainTile) continue;
        const int cell = CellOf(Anchored(*t.mainTile));
        if (cell >= 0) numbers[static_cast<size_t>(cell)] = t.number;
    }
    return numbers;
}

// With the gap in the last cell, an order can be solved only if its number of inversions is even.
// On a 2 × 2 board 2, 1, 3 has one inversion and could never be solved.
bool SlidingPuzzle::solvable() const { return EvenInversions(NumbersByCell()); }

bool SlidingPuzzle::hasMainTile(const engine::Object& base) const {
    const glm::vec2 at = Anchored(base);
    return std::any_of(tiles.begin(), tiles.end(), [&](const tile& t) { return t.mainTile && SamePlace(Anchored(*t.mainTile), at); });
}

std::optional<glm::vec2> SlidingPuzzle::emptyPosition(int cell) {
    const glm::vec2 here = Anchored(*baseTiles[static_cast<size_t>(cell)]);
    for (int offset : {1, -1, size, -size}) {
        const int next = cell + offset;
        if (next < 0 || next >= totalLength) continue;
        const engine::Object& base = *baseTiles[static_cast<size_t>(next)];
        // Keeps a sideways step within its row. For size 3, cell 5 + 1 = 6 is on the board but
        // starts the next row, so its y differs.
        if ((offset == 1 || offset == -1) && Anchored(base).y != here.y) continue;
        if (hasMainTile(base)) continue;
        // Written only when a gap is found; Drag reads it to choose the axis and direction.
        emptyBaseTileIndex = offset;
        return Anchored(base);
    }
    return std::nullopt;
}

void SlidingPuzzle::OnFrame() {
    // Covers the time before the deal, a failed setup and the finished board.
    if (solved || tiles.empty() || !rect) return;
    const engine::InputState& input = GetEngine().input;
    glm::vec2 pointer;
    bool down, moved, up;
    if (mouseInput) {
        pointer = input.MousePosition();
        down = input.GetMouseButtonDown(0);
        moved = input.GetMouseButton(0);
        up = input.GetMouseButtonUp(0);
    } else {
        if (input.Touches().empty()) return;
        const engine::Touch& first = input.Touches().front();
        pointer = first.position;
        down = first.phase == engine::TouchPhase::Began;
        moved = first.phase == engine::TouchPhase::Moved;
        up = first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled;
    }
    const glm::vec2 onBoard = ToBoardPixels(*rect, pointer);
    if (down) Press(onBoard);
    // The release frame carries the pointer's last position, so the tile follows it first.
    if (canMove && !down && (moved || up)) Drag(onBoard);
    // Must follow Drag, since it clears canMove. If press and release fall in one frame, Drag is
    // skipped and the tile goes back to its start.
    if (up && canMove) Release();
}

void SlidingPuzzle::Press(glm::vec2 pointer) {
    clickedMainTile.Reset();
    closestBaseTile.Reset();
    startDragPosition = pointer;
    int pressedCell = -1;
    float nearest = 0.0f;
    for (size_t i = 0; i < baseTiles.size(); ++i) {
        if (!baseTiles[i]) continue;
        const float d = glm::distance(pointer, BoardPositionOf(*rect, *baseTiles[i]->GetComponent<engine::UiRect>()));
        if (pressedCell < 0 || d < nearest) {
            pressedCell = static_cast<int>(i);
            nearest = d;
        }
    }
    // The limit is a circle of about 0.83 cell widths, wider than the half diagonal of 0.71, so a
    // press in a cell's corner still counts. For a cell of 240 it is 200 units.
    if (pressedCell >= 0 && nearest < cellWidth / 1.2f) closestBaseTile = baseTiles[static_cast<size_t>(pressedCell)];
    std::optional<glm::vec2> gap;
    if (closestBaseTile) {
        const glm::vec2 at = Anchored(*closestBaseTile);
        for (const tile& t : tiles) {
            if (t.mainTile && SamePlace(Anchored(*t.mainTile), at)) clickedMainTile = t.mainTile;
        }
        if (clickedMainTile) gap = emptyPosition(pressedCell);
    }
    // Must be set before PlacePressedTile, which compares against it to tell a move from a return.
    if (clickedMainTile) clickedMainTileStartPosition = Anchored(*clickedMainTile);
    // Without a drag there are two outcomes: in tap mode a tile next to the gap jumps there at
    // once, and otherwise nothing moves. Clearing canMove keeps Drag and Release out of both.
    if (!clickedMainTile || !gap || !slide) {
        canMove = false;
        if (clickedMainTile && gap) PlacePressedTile(*gap);
        return;
    }
    engine::Object& t = *clickedMainTile;
    mainTileRect = t.GetComponent<engine::UiRect>();
    t.SetSiblingIndex(t.Parent()->ChildCount() - 1);  // drawn above the others while it moves
    // Paused while the drag sets the tile's scale by hand; Release switches it on again.
    if (auto* a = t.GetComponent<engine::Animator>()) a->SetEnabled(false);
    t.transform.localScale = dragTileScale;
    canMove = true;
}

// The tile is placed from its start position plus the whole pointer offset, so errors do not add
// up. An offset beyond one step, or mainly along the other axis, is ignored and the tile stays
// where the last accepted one put it.
void SlidingPuzzle::Drag(glm::vec2 pointer) {
    engine::Object* t = clickedMainTile.Get();
    if (!t) return;
    const glm::vec2 d = pointer - startDragPosition;
    const int gap = emptyBaseTileIndex;
    if (gap == 1 || gap == -1) {
        const float g = cellWidth + Spacing(true);
        if (std::abs(d.x) > std::abs(d.y) && ((gap == 1 && d.x >= 0 && d.x <= g) || (gap == -1 && d.x >= -g && d.x <= 0))) {
            SetAnchored(*t, clickedMainTileStartPosition + glm::vec2(d.x, 0.0f));
        }
    } else {
        // One full step, cell plus spacing: 240 and 10 give 250. Y grows upwards, so a gap in the
        // row above (-size) needs a positive offset.
        const float g = cellWidth + Spacing(false);
        if (std::abs(d.y) > std::abs(d.x) &&
            ((gap == -size && d.y >= 0 && d.y <= g) || (gap == size && d.y >= -g && d.y <= 0))) {
            SetAnchored(*t, clickedMainTileStartPosition + glm::vec2(0.0f, d.y));
        }
    }
}

void SlidingPuzzle::Release() {
    canMove = false;
    engine::Object* t = clickedMainTile.Get();
    if (!t) return;
    if (auto* a = t->GetComponent<engine::Animator>()) a->SetEnabled(true);
    t->transform.localScale = glm::vec3(1.0f);
    const glm::vec2 at = Anchored(*t);
    // The start position is the first candidate and only a strictly nearer cell replaces it, so a
    // tie goes back. With a step of 250, a drag of 130 ends in the gap and one of 120 returns.
    glm::vec2 snap = clickedMainTileStartPosition;
    float nearest = glm::distance(at, snap);
    for (const auto& base : baseTiles) {
        if (!base) continue;
        const float d = glm::distance(at, Anchored(*base));
        if (d < nearest) {
            nearest = d;
            snap = Anchored(*base);
        }
    }
    PlacePressedTile(snap);
}

void SlidingPuzzle::PlacePressedTile(glm::vec2 position) {
    engine::Object* t = clickedMainTile.Get();
    if (!t) return;
    SetAnchored(*t, position);
    // A tile put back where it was is no move: a deal that came out solved needs a real one.
    if (!SamePlace(position, clickedMainTileStartPosition)) done();
}

void SlidingPuzzle::done() {
    for (const tile& t : tiles) {
        if (!t.mainTile || !t.originalBaseTile || !SamePlace(Anchored(*t.mainTile), Anchored(*t.originalBaseTile))) return;
    }
    // Set before the end sequence starts, so OnFrame takes no more input while the tiles close up.
    solved = true;
    canMove = false;
    const int last = static_cast<int>(puzzles.size()) - 1;
    // Stored before the animation, so the advance does not wait for it. On the last of 5 levels
    // min(5, 4) stores 4 again.
    GetEngine().Settings().SetInt(kLevelKey, std::min(level + 1, last));
    StartSequence(endGame());
}

engine::Sequence SlidingPuzzle::endGame() {
    if (animator) animator->SetBool(kEndGame, true);
    co_await engine::WaitSeconds{0.2f};
    // Kept before the grid's value is cleared, because the tiles are enlarged by it below.
    const glm::vec2 spacing = grid->spacing;
    grid->spacing = {0.0f, 0.0f};
    const float n = static_cast<float>(size);
    // Shares out the width without horizontal padding: 900 units, no padding and size 3 give 300.
    const float side = rect->Size().x / n - static_cast<float>(grid->padding.left + grid->padding.right) / n;
    grid->cellSize = {side, side};
    // The layout is run at once because the loop below copies the base tiles' new positions;
    // without it the tiles would get the old ones.
    engine::UiSystem::Ensure(GetEngine()).Layout();  // base tiles at their closed-up places
    for (const tile& t : tiles) {
        if (!t.mainTile || !t.originalBaseTile) continue;
        engine::Object& o = *t.mainTile;
        SetAnchored(o, Anchored(*t.originalBaseTile));
        o.GetComponent<engine::UiRect>()->sizeDelta += spacing;
        HideDecorations(o);
        SetEffect(o);
    }
    loadLastTile(spacing);
}

// Runs after the new layout, so the last base tile is already in its closed-up place. cellWidth
// still holds the size used in play, as endGame changes only the grid's cell size. The square is
// not added to tiles.
void SlidingPuzzle::loadLastTile(glm::vec2 spacing) {
    const int n = size;
    engine::Object* last = MakeTile(SliceOf(sourceImage->Width(), sourceImage->Height(), n, n - 1, n - 1),
                                    Anchored(*baseTiles.back()), glm::vec2(cellWidth) + spacing);
    last->name = CellName(totalLength - 1);
    HideDecorations(*last);
    SetEffect(*last);
}

void SlidingPuzzle::reload() { RestartActiveScene(GetEngine()); }

}  // namespace puzzles::sliding_puzzle
