/*
 * Builds the sliding puzzle's portrait scene and registers it under its name. BuildScene lays out
 * the canvas from top to bottom, attaches SlidingPuzzle to the board and then fills in its fields:
 * the levels, two tile factories, the tiles panel, the level label and the end animator. The
 * factories only describe how a tile is made; the component receives them as functions and gets
 * parentless objects back. Both animators rest in a first state and wait for a bool named by a
 * SlidingPuzzle constant, which nothing here sets.
 */
#include "games/puzzles/sliding_puzzle/sliding_puzzle_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle_art.h"
#include "games/puzzles/way_out.h"

namespace puzzles::sliding_puzzle {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

constexpr Color kBackground{0.12f, 0.10f, 0.18f, 1};
constexpr Color kSlot{0.07f, 0.06f, 0.11f, 1};
constexpr Color kButton{0.20f, 0.62f, 0.55f, 1};
constexpr Color kInk{0.95f, 0.93f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.30f, 1};
constexpr Color kNumberBack{0.0f, 0.0f, 0.0f, 0.55f};
// The size and position are shared by the board and the tiles panel; giving either its own values
// would shift the tiles against their slots.
constexpr glm::vec2 kBoardSize{960.0f, 1000.0f};
constexpr glm::vec2 kBoardPosition{0.0f, -20.0f};
constexpr float kSpacing = 10.0f;
// The side of each level's board, paired by index with its picture: level 2 is picture 2 on a 4 ×
// 4 board. A new picture without an entry here would compile and get size 0.
constexpr int kLevelSizes[art::kLevelPictures] = {3, 3, 4, 4, 5};

Object* MakeBaseTile(Engine& e) { return &engine::AddPanel(e, "Base", nullptr, kSlot).GetObject(); }

Object* MakeMainTile(Engine& e, const std::shared_ptr<engine::Sprite>& outer, const std::shared_ptr<engine::Sprite>& inner) {
    engine::UiRect& t = engine::AddRect(e, "Tile", nullptr);
    t.GetObject().AddComponent<engine::UiImage>();
    engine::UiRect& number = engine::AddPanel(e, "Number", &t.GetObject(), kNumberBack);
    // Anchor and pivot are both the top left corner, so the plate stays 8 in from that corner at a
    // fixed 76 × 64, however large the level's tiles are.
    number.SetAnchors({0, 1}, {0, 1}).SetPivot({0, 1}).SetPosition({8, -8}).SetSize({76, 64});
    engine::RectOf(engine::AddText(e, "Text", &number.GetObject(), "", {.fontSize = 44.0f, .color = kInk, .bold = true})).Stretch();
    for (const auto& [name, frame, inset] : {std::tuple{"Border", outer, 0.0f}, std::tuple{"Shine", inner, 10.0f}}) {
        engine::UiRect& border = engine::AddRect(e, name, &t.GetObject());
        // On stretched anchors the size is a difference from the parent: the inset of 10 becomes
        // −20 each way, which takes 10 off every side and puts Shine inside Border.
        border.Stretch().SetSize({-2 * inset, -2 * inset});
        auto* image = border.GetObject().AddComponent<engine::UiImage>();
        image->sprite = frame;
        // The frames cover the tile, so they must let the pointer through to the image on the tile
        // itself.
        image->raycastTarget = false;
    }
    auto* animator = t.GetObject().AddComponent<engine::Animator>();
    // No tracks in the first state: re-enabled after a drag, it leaves the tile's scale alone.
    animator->AddState("Idle", engine::AnimationClip(0.0f));
    // A single pulse: up to 1.06 at 0.3 s and back to exactly 1 at 0.6 s, so the tile ends at its
    // normal size.
    animator->AddState("Effect", engine::AnimationClip(0.6f).Scale(
                                     "", {{0.0f, {1, 1, 1}}, {0.3f, {1.06f, 1.06f, 1}}, {0.6f, {1, 1, 1}}}));
    animator->AddBool(SlidingPuzzle::kEffect);
    // No transition leads back, so clearing the bool does not by itself take a tile out of Effect.
    animator->AddTransition("Idle", "Effect").WhenBool(SlidingPuzzle::kEffect, true);
    return &t.GetObject();
}

engine::Animator& AddFinish(Engine& e, Object& canvas) {
    engine::UiText& text = engine::AddText(e, "Finish", &canvas, "PUZZLE SOLVED!", {.fontSize = 72.0f, .color = kGold, .bold = true});
    engine::RectOf(text).SetPosition({0.0f, 535.0f}).SetSize({900.0f, 110.0f});
    // Clear from the outset, so the text does not depend on the animator having applied its Hidden
    // state yet.
    text.SetAlpha(0.0f);
    auto* animator = text.GetObject().AddComponent<engine::Animator>();
    animator->AddState("Hidden", engine::AnimationClip(0.0f).GraphicAlpha("", {{0.0f, 0.0f}}));
    // Fade and growth share the same 0.6 s and end at full alpha and scale 1, the look the text
    // then keeps.
    animator->AddState("Shown", engine::AnimationClip(0.6f)
                                    .GraphicAlpha("", {{0.0f, 0.0f}, {0.6f, 1.0f}})
                                    .Scale("", {{0.0f, {0.6f, 0.6f, 1}}, {0.6f, {1, 1, 1}}}));
    animator->AddBool(SlidingPuzzle::kEndGame);
    animator->AddTransition("Hidden", "Shown").WhenBool(SlidingPuzzle::kEndGame, true);
    return *animator;
}

}  // namespace

std::vector<puzzle> Levels() {
    std::vector<puzzle> levels;
    for (int i = 0; i < art::kLevelPictures; ++i) levels.push_back({art::LevelPicture(i), kLevelSizes[i]});
    return levels;
}

void BuildScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    Object* canvas = engine::AddCanvasWithCamera(e, kBackground);
    engine::RectOf(engine::AddText(e, "Title", canvas, "SLIDING PUZZLE", {.fontSize = 80.0f, .color = kInk, .bold = true}))
        .SetPosition({0.0f, 740.0f})
        .SetSize({900.0f, 130.0f});
    engine::UiText& levelLabel = engine::AddText(e, "Level", canvas, "", {.fontSize = 64.0f, .color = kInk});
    engine::RectOf(levelLabel).SetPosition({0.0f, 630.0f}).SetSize({900.0f, 100.0f});
    engine::Animator& finish = AddFinish(e, *canvas);

    engine::UiRect& board = engine::AddRect(e, "Board", canvas);
    board.SetSize(kBoardSize).SetPosition(kBoardPosition);
    auto* grid = board.GetObject().AddComponent<engine::GridLayout>();
    grid->spacing = {kSpacing, kSpacing};
    engine::UiRect& tiles = engine::AddRect(e, "Tiles", canvas);
    tiles.SetSize(kBoardSize).SetPosition(kBoardPosition);

    auto* game = board.GetObject().AddComponent<SlidingPuzzle>();
    // The fields are set after the component has been added, so code in it that runs during the
    // adding cannot rely on them.
    game->puzzles = Levels();
    game->borderEffectColor = {1.0f, 1.0f, 1.0f, 0.85f};
    game->baseTile = MakeBaseTile;
    // Both frames are made once and captured by value: the tiles share two sprites, and the
    // factory keeps them alive after BuildScene returns.
    game->mainTile = [outer = art::Frame(0.05f), inner = art::Frame(0.015f)](Engine& made) {
        return MakeMainTile(made, outer, inner);
    };
    game->tilesPanel = &tiles;
    game->levelLabel = &levelLabel;
    game->animator = &finish;

    // The button outlives no one by contract, so its callback holds a handle and tests it: once
    // the component is gone, a press does nothing.
    engine::Handle<SlidingPuzzle> puzzle(game);
    engine::AddButton(e, "Reload", canvas, "RELOAD", kButton,
                      [puzzle] {
                          if (puzzle) puzzle->reload();
                      },
                      {.fontSize = 60.0f, .bold = true})
        .SetPosition({0.0f, -660.0f})
        .SetSize({460.0f, 140.0f});
    AddWayOut(e, *canvas, kButton);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kSceneName, BuildScene); }

}  // namespace puzzles::sliding_puzzle
