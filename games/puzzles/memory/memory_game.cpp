/*
 * Runs a pairs game from dealing to the end panel. MemoryGame::OnCreate picks the level, sizes the
 * grid and starts loadGrid, which builds the tiles and reveals them at random. A tile's flip
 * starts Turn, which reports to tileFlipped when the turn is over; every second report starts
 * checkTiles, and that calls done once pairsLeft is 0. The animator flags double as the tile's
 * state, so FaceUp and Vanishing read them instead of separate fields.
 */
#include "games/puzzles/memory/memory_game.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/board_layout.h"

namespace puzzles::memory {
namespace {

// Sets the text on the holder's first child; a missing holder, child or text component is passed
// over silently.
void SetTextOf(engine::Object* holder, const std::string& text) {
    engine::Object* child = holder ? holder->Child(0) : nullptr;
    if (auto* label = child ? child->GetComponent<engine::UiText>() : nullptr) label->text = text;
}

}  // namespace

std::string TimerText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

// --- MemoryTile -------------------------------------------------------------------------------

void MemoryTile::OnCreate() {
    animator = GetObject().GetComponent<engine::Animator>();
    // An already assigned game is kept; the search up the parents is only a fallback.
    if (!memoryGame) memoryGame = GetObject().GetComponentInParent<MemoryGame>();
}

bool MemoryTile::FaceUp() const { return animator && animator->GetBool(kImageVisible); }
bool MemoryTile::Vanishing() const { return animator && animator->GetBool(kRemoveTile); }

void MemoryTile::flip() {
    if (!canFlip || FaceUp() || Vanishing()) return;
    StartSequence(Turn());
}

engine::Sequence MemoryTile::Turn() {
    // Blocks further clicks during the turn. Once the lock is released, the visible flag set below
    // still makes flip refuse this tile until checkTiles clears it.
    canFlip = false;
    if (animator) animator->SetBool(kImageVisible, true);
    co_await engine::WaitSeconds{kTurnSeconds};
    canFlip = true;
    if (memoryGame) memoryGame->tileFlipped(GetObject());
}

// --- MemoryGame -------------------------------------------------------------------------------

void MemoryGame::OnCreate() {
    if (useLevels) {
        if (levels.empty()) {
            engine::Log::Error("MemoryGame: level mode without levels");
            return;
        }
        // The stored level is forced into the list's range, so a shorter list still works: with 5
        // levels a stored 7 becomes index 4.
        levelIndex = std::clamp(GetEngine().Settings().GetInt(kLevelKey, 0), 0, static_cast<int>(levels.size()) - 1);
        const level& current = levels[static_cast<size_t>(levelIndex)];
        x = current.x;
        y = current.y;
        images = current.images;
        const std::string caption = "LEVEL " + std::to_string(levelIndex + 1);
        SetTextOf(newGameButtonSmall.Get(), caption);
        if (auto* button = newGameButtonSmall ? newGameButtonSmall->GetComponent<engine::UiButton>() : nullptr) {
            button->interactable = false;
        }
        SetTextOf(newGameButton.Get(), "NEXT LEVEL");
        if (levelLabel) levelLabel->text = caption;
        // Stops game time before the deal starts below, so the waits between reveals hold until
        // startLevel runs.
        openLevelUI();
    }
    // An odd board is reported but still dealt: 3 x 3 gives 9 / 2 = 4 pairs, so 8 tiles.
    if ((x * y) % 2 != 0) engine::Log::Error("Odd number of tiles");
    grid = GetObject().GetComponent<engine::GridLayout>();
    rect = GetObject().GetComponent<engine::UiRect>();
    if (!grid || !rect || x < 1 || y < 1) {
        engine::Log::Error("MemoryGame: the board needs a grid layout and at least one column and row");
        return;
    }
    const float cellWidth = SizeSquareCells(*grid, *rect, x);
    if (center) grid->padding.top = CenteredTopPadding(LaidOutSize(*rect).y, cellWidth, grid->spacing.y, y);
    pairsLeft = x * y / 2;
    StartSequence(loadGrid());
}

void MemoryGame::openLevelUI() {
    if (startLevelUI) startLevelUI->SetActive(true);
    GetEngine().time.SetTimeScale(0.0f);
    // Remembers that this object stopped the clock, so OnGoingAway restores the time scale only if
    // startLevel has not done so.
    pausedGameTime = true;
}

void MemoryGame::startLevel() {
    if (startLevelUI) startLevelUI->SetActive(false);
    GetEngine().time.SetTimeScale(1.0f);
    pausedGameTime = false;
}

void MemoryGame::OnGoingAway() {
    // Game time stopped by the start panel must not stay stopped in the scenes that follow.
    if (pausedGameTime) GetEngine().time.SetTimeScale(1.0f);
}

std::vector<std::shared_ptr<engine::Sprite>> MemoryGame::getRandomSprites(int count) {
    // Draws from a copy without putting pictures back, so images stays intact and no entry is
    // picked twice. count must not exceed the number of images; loadGrid checks this before
    // calling.
    std::vector<std::shared_ptr<engine::Sprite>> remaining = images, chosen;
    for (int i = 0; i < count; ++i) {
        const int pick = GetEngine().random.Range(0, static_cast<int>(remaining.size()));
        chosen.push_back(remaining[static_cast<size_t>(pick)]);
        remaining.erase(remaining.begin() + pick);
    }
    return chosen;
}

engine::Sequence MemoryGame::loadGrid() {
    const int pairs = x * y / 2;
    if (static_cast<int>(images.size()) < pairs) {
        engine::Log::Error("Not enough images");
        co_return;
    }
    const std::vector<std::shared_ptr<engine::Sprite>> chosen = getRandomSprites(pairs);
    // Copies wait in a switched-off holder; attaching one to the board is what gives it the
    // next free slot, so the slots follow the random reveal order.
    engine::Object* deck = GetEngine().CreateObject("Deck", GetObject().Parent());
    deck->SetActive(false);
    std::vector<engine::Handle<engine::Object>> copies;
    for (int p = 0; p < pairs; ++p) {
        for (int twice = 0; twice < 2; ++twice) {
            engine::Object* slot = GetEngine().Instantiate(cell, deck);
            engine::Object* tile = slot->Child(0);
            if (auto* memoryTile = tile ? tile->GetComponent<MemoryTile>() : nullptr) {
                // Both copies of a pair carry the same number, and checkTiles compares that
                // number, not the picture.
                memoryTile->pairIndex = p;
                // Set by hand because the deck hangs beside the board, so a search up the parents
                // from here would not pass this object.
                memoryTile->memoryGame = this;
            }
            engine::Object* picture = tile ? tile->Child(1) : nullptr;
            if (auto* image = picture ? picture->GetComponent<engine::UiImage>() : nullptr) {
                image->sprite = chosen[static_cast<size_t>(p)];
            }
            copies.emplace_back(slot);
        }
    }
    // An odd board deals one tile fewer than it has slots: the reveal takes the copies made.
    // Named, not temporaries of the co_await expression, which this compiler can destroy twice.
    std::function<void(int)> reveal = [this, copies](int index) mutable {
        // Picks from the slots not yet revealed; the lambda owns its copy of the list and shrinks
        // it by one per call. The entry is removed before the null test, so a slot destroyed in
        // the meantime is simply skipped.
        const int pick = GetEngine().random.Range(0, static_cast<int>(copies.size()));
        engine::Object* slot = copies[static_cast<size_t>(pick)].Get();
        copies.erase(copies.begin() + pick);
        if (!slot) return;
        slot->name = CellName(index);
        slot->SetParent(&GetObject());
        slot->SetActive(true);
    };
    // The outer list is untouched by the lambda's removals and still holds the full count: 4 x 3
    // gives 12 tiles, 1.5 / 12 = 0.125 seconds apart.
    engine::Sequence fill = StaggeredFill(static_cast<int>(copies.size()), effectTime, StaggerWait::AfterEach, std::move(reveal));
    co_await std::move(fill);
}

void MemoryGame::tileFlipped(engine::Object& tile) {
    timer = true;
    if (flippedTile.Get() == &tile) return;  // a tile is never its own partner
    if (flippedTile) {
        // The comparison runs as its own sequence and flippedTile is cleared at once, so a third
        // tile can open the next pair while this one is still vanishing.
        StartSequence(checkTiles(flippedTile, &tile));
        flippedTile.Reset();
    } else {
        flippedTile = &tile;
    }
}

engine::Sequence MemoryGame::checkTiles(engine::Handle<engine::Object> first, engine::Handle<engine::Object> second) {
    MemoryTile* a = first ? first->GetComponent<MemoryTile>() : nullptr;
    MemoryTile* b = second ? second->GetComponent<MemoryTile>() : nullptr;
    if (!a || !b || a->Vanishing() || b->Vanishing()) co_return;  // a tile that has gone is skipped
    if (a->pairIndex == b->pairIndex) {
        // Counted before the wait, so pairs that vanish at overlapping times are all included when
        // one of them tests for 0 below. With two pairs left and the second matched during the
        // first one's wait, both sequences then find 0 and call done.
        --pairsLeft;
        for (MemoryTile* t : {a, b}) {
            if (t->animator) t->animator->SetBool(MemoryTile::kRemoveTile, true);
        }
        co_await engine::WaitSeconds{kPairVanishSeconds};
        // Only the tiles go: their empty slots keep the others in place.
        for (const auto& gone : {first, second}) {
            // The handles are tested again because a tile may have gone during the wait.
            if (gone) GetEngine().Destroy(gone.Get());
        }
    } else {
        for (MemoryTile* t : {a, b}) {
            if (t->animator) t->animator->SetBool(MemoryTile::kImageVisible, false);
        }
    }
    if (pairsLeft == 0) done();
}

void MemoryGame::done() {
    timer = false;
    if (gameOverAnimator) gameOverAnimator->SetBool(kGameOver, true);
    // levelUpdated keeps a repeated call from storing the level again. The new index stops at the
    // last level: with 5 levels, finishing index 4 stores 4.
    if (useLevels && !levelUpdated) {
        const int last = static_cast<int>(levels.size()) - 1;
        GetEngine().Settings().SetInt(kLevelKey, std::min(levelIndex + 1, last));
        levelUpdated = true;
    }
}

// The reload runs OnCreate again, which reads the stored level, so after a win the same call
// brings up the next level.
void MemoryGame::newGame() { RestartActiveScene(GetEngine()); }

void MemoryGame::quit() { Quit(GetEngine()); }

void MemoryGame::OnFrame() {
    if (timer) time += GetEngine().time.DeltaTime();
    // Written each frame even while the clock stands still, so the label shows 0.0 before the
    // first turn and the final time after the end.
    if (timerLabel) timerLabel->text = TimerText(time);
}

}  // namespace puzzles::memory
