// The memory (pairs) game. MemoryGame, on the board container, deals x × y face-down tiles
// holding x × y ÷ 2 pictures twice each in random slots, runs the clock from the first
// completed turn, compares every second tile turned with the one before (a pair vanishes, two
// different pictures turn back), and shows the end panel once no pair is left. In level mode
// the board and pictures come from the stored level, the scene opens paused behind a start
// panel, and the stored level advances once per scene. MemoryTile turns one tile over, with a
// lock while the turn animates. Relies on the shared board layout, the engine's UI, animator,
// sequences and settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
class GridLayout;
class UiRect;
class UiText;
}  // namespace engine

namespace puzzles::memory {

class MemoryGame;

// One level: columns, rows and the pictures to draw from.
struct level {
    int x = 4;
    int y = 3;
    std::vector<std::shared_ptr<engine::Sprite>> images;
};

// The clock as shown: seconds with one decimal ("12.3").
std::string TimerText(float seconds);

class MemoryTile : public engine::Component {
public:
    static constexpr const char* kImageVisible = "image visible";
    static constexpr const char* kRemoveTile = "remove tile";
    static constexpr float kTurnSeconds = 0.7f;

    int pairIndex = 0;
    engine::Handle<engine::Animator> animator;
    engine::Handle<MemoryGame> memoryGame;
    bool canFlip = true;

    // The tile's button. Turns it face up unless a turn is under way or it is already face up
    // (waiting for its partner, being compared) or vanishing.
    void flip();
    bool FaceUp() const;
    bool Vanishing() const;

protected:
    void OnCreate() override;

private:
    engine::Sequence Turn();
};

class MemoryGame : public engine::Component {
public:
    static constexpr const char* kLevelKey = "Memory Puzzle Level";
    static constexpr const char* kGameOver = "game over";
    static constexpr float kPairVanishSeconds = 1.0f;

    // --- set on the component ------------------------------------------------------------
    std::vector<level> levels;
    bool useLevels = true;
    // One board slot; its child 0 is the tile (MemoryTile, a button calling flip, an animator
    // with "image visible" and "remove tile"); the tile's child 1 is the picture image.
    engine::Template cell;
    engine::Handle<engine::Object> newGameButton;       // child 0 is its text
    engine::Handle<engine::Object> newGameButtonSmall;  // the level caption; child 0 is its text
    engine::Handle<engine::Object> startLevelUI;
    engine::Handle<engine::Animator> gameOverAnimator;
    engine::Handle<engine::UiText> levelLabel;
    engine::Handle<engine::UiText> timerLabel;
    float effectTime = 1.5f;  // seconds of game time for the whole reveal
    bool center = true;
    int x = 4;
    int y = 3;
    std::vector<std::shared_ptr<engine::Sprite>> images;

    // --- state ---------------------------------------------------------------------------
    engine::Handle<engine::GridLayout> grid;
    engine::Handle<engine::UiRect> rect;
    engine::Handle<engine::Object> flippedTile;
    int pairsLeft = 0;
    bool timer = false;
    float time = 0.0f;
    bool levelUpdated = false;

    // The start panel's button: hides it and lets game time run again.
    void startLevel();
    // Reloads the active scene.
    void newGame();
    // Ends the application.
    void quit();
    // A tile's turn has completed.
    void tileFlipped(engine::Object& tile);

    // The level this scene plays: the stored one, below 0 read as 0, past the last level read
    // as the last (replayed).
    int Level() const { return levelIndex; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnGoingAway() override;

private:
    void openLevelUI();
    engine::Sequence loadGrid();
    std::vector<std::shared_ptr<engine::Sprite>> getRandomSprites(int count);
    engine::Sequence checkTiles(engine::Handle<engine::Object> first, engine::Handle<engine::Object> second);
    void done();

    int levelIndex = 0;
    bool pausedGameTime = false;
};

}  // namespace puzzles::memory
