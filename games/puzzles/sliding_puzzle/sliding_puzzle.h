// The sliding picture puzzle. The component on the board container lays out the level's
// N × N base tiles, deals the N² − 1 picture tiles (cut from the level's picture) onto them in
// a solvable order with the gap bottom-right, and moves a tile next to the gap by a tap or a
// drag along the free axis. Positions are compared in the board's reference pixels. Once every
// tile is home the stored level advances, input stops and the finished picture is shown.
// Relies on the shared board layout, the engine's UI, animator, input and settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
class Animator;
class GridLayout;
class UiRect;
class UiText;
}  // namespace engine

namespace puzzles::sliding_puzzle {

// One level: its picture and its board size N.
struct puzzle {
    std::shared_ptr<engine::Texture> image;
    int size = 3;
};

// One picture tile.
struct tile {
    engine::Handle<engine::Object> originalBaseTile;  // the base tile of its home cell
    engine::Handle<engine::Object> mainTile;          // the tile's object
    int number = 0;                                   // home cell index + 1
};

class SlidingPuzzle : public engine::Component {
public:
    static constexpr const char* kLevelKey = "Sliding Puzzle Level";
    static constexpr const char* kEffect = "effect";
    static constexpr const char* kEndGame = "end game";

    // --- set on the component ------------------------------------------------------------
    std::vector<puzzle> puzzles;
    glm::vec3 dragTileScale{1.08f, 1.08f, 1.0f};
    float spawnEffectTime = 1.0f;  // seconds of game time for the whole reveal
    engine::Color borderEffectColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool displayNumbers = true;
    bool slide = true;  // drag tiles; false: a tap moves a tile at once
    bool centerVertically = true;
    bool mouseInput = true;  // the mouse; false: the first touch
    engine::Template baseTile;
    // A picture tile: an image; child 0 holds the number text (its child 0); children 1 and 2
    // are border images; an animator with the bool "effect" whose first state has no tracks.
    engine::Template mainTile;
    engine::Handle<engine::UiRect> tilesPanel;
    engine::Handle<engine::UiText> levelLabel;
    engine::Handle<engine::Animator> animator;  // the end animation, bool "end game"

    // --- state ---------------------------------------------------------------------------
    std::vector<engine::Handle<engine::Object>> baseTiles;
    std::vector<tile> tiles;
    int size = 0;
    int totalLength = 0;
    float cellWidth = 0.0f;
    std::shared_ptr<engine::Texture> sourceImage;
    bool canMove = false;
    int emptyBaseTileIndex = 0;  // from the pressed tile's cell to the gap: +1, −1, +N or −N
    glm::vec2 clickedMainTileStartPosition{0.0f};
    engine::Handle<engine::UiRect> mainTileRect;
    engine::Handle<engine::GridLayout> grid;
    engine::Handle<engine::UiRect> rect;
    engine::Handle<engine::Object> clickedMainTile;
    engine::Handle<engine::Object> closestBaseTile;
    glm::vec2 startDragPosition{0.0f};  // board reference pixels

    // Reloads the active scene, which then plays the stored level.
    void reload();

    // The level index this scene plays: the stored one, below 0 read as 0, past the last level
    // read as the last (replayed).
    int Level() const { return level; }
    bool Solved() const { return solved; }
    // Where tile objects stand, by cell: the number on each cell, 0 for the gap.
    std::vector<int> NumbersByCell() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Sequence addBaseTiles();
    void addTiles();
    void clearAll();
    bool solvable() const;
    // The gap next to `cell` in the order +1, −1, +N, −N (±1 only within the row); sets
    // emptyBaseTileIndex. None when the tile there cannot move.
    std::optional<glm::vec2> emptyPosition(int cell);
    bool hasMainTile(const engine::Object& base) const;
    void done();
    engine::Sequence endGame();
    // The missing square, as large as the other tiles grown by the board's former spacing.
    void loadLastTile(glm::vec2 spacing);

    void Press(glm::vec2 pointer);
    void Drag(glm::vec2 pointer);
    void Release();
    // Moves the pressed tile onto the cell at `position`; checks for completion if it changed cell.
    void PlacePressedTile(glm::vec2 position);
    engine::Object* MakeTile(const engine::Rect& slice, glm::vec2 position, glm::vec2 tileSize);
    int CellOf(glm::vec2 anchored) const;
    static glm::vec2 Anchored(const engine::Object& o);
    static void SetAnchored(engine::Object& o, glm::vec2 position);
    float Spacing(bool horizontal) const;

    int level = 0;
    bool solved = false;
};

}  // namespace puzzles::sliding_puzzle
