/*
 * Builds the memory game's scene in code and wires it to the game component. BuildScene makes the
 * canvas, the caption, the timer and the board that carries MemoryGame, then the end and start
 * panels, and last fills the game's fields with what they produced. Buttons reach the game through
 * a handle that they test on each click, so the component has to exist before the panels are
 * built. Tiles are not made here: the game receives a factory that yields one cell per call.
 */
#include "games/puzzles/memory/memory_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/memory/memory_art.h"
#include "games/puzzles/way_out.h"

namespace puzzles::memory {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

constexpr Color kBackground{0.10f, 0.20f, 0.24f, 1};
constexpr Color kCard{0.97f, 0.96f, 0.92f, 1};
constexpr Color kButton{0.91f, 0.36f, 0.42f, 1};
constexpr Color kCaption{0.16f, 0.33f, 0.38f, 1};
constexpr Color kInk{0.96f, 0.98f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.32f, 1};
constexpr Color kShade{0.02f, 0.05f, 0.07f, 0.88f};
// Used for the panel's first position and for the first key of both of its clips, so the slide
// starts exactly where the panel rests.
constexpr glm::vec2 kEndHidden{0.0f, 1900.0f};
constexpr float kTurn = 0.5f;  // seconds of the turn animation, inside the tile's 0.7 s lock

// (columns, rows) of the levels in order.
constexpr std::pair<int, int> kLevelSizes[] = {{4, 3}, {4, 4}, {5, 4}, {6, 5}, {6, 6}};

// The tile's component only sets two bools; this state graph turns them into motion. No transition
// leads back to Down, so once turned a tile alternates between Up and TurnBack until it is
// removed.
void AddTileAnimator(Object& tile) {
    auto* a = tile.AddComponent<engine::Animator>();
    const float half = kTurn * 0.5f;
    // Narrows to an edge, changes face, widens again.
    auto turn = [&](bool faceUp) {
        // At 0.25 s the width is 0 and in that same instant Face and Back swap their active state,
        // so the change of side is never seen. Moving one key without the other would show it.
        return engine::AnimationClip(kTurn)
            .Scale("", {{0.0f, {1, 1, 1}}, {half, {0, 1, 1}}, {kTurn, {1, 1, 1}}})
            .Active("Face", {{0.0f, !faceUp}, {half, faceUp}})
            .Active("Back", {{0.0f, faceUp}, {half, !faceUp}});
    };
    // Face down as the template made it: no tracks to apply every frame.
    a->AddState("Down", engine::AnimationClip(0.0f));
    a->AddState("Up", turn(true));
    a->AddState("TurnBack", turn(false));
    // Face is a graphic of its own, so it needs its own alpha track next to the card's to fade in
    // step with it.
    a->AddState("Remove", engine::AnimationClip(0.6f)
                              .Scale("", {{0.0f, {1, 1, 1}}, {0.6f, {0.2f, 0.2f, 1}}})
                              .GraphicAlpha("", {{0.0f, 1.0f}, {0.6f, 0.0f}})
                              .GraphicAlpha("Face", {{0.0f, 1.0f}, {0.6f, 0.0f}}));
    a->AddBool(MemoryTile::kImageVisible);
    a->AddBool(MemoryTile::kRemoveTile);
    a->AddTransition("Down", "Up").WhenBool(MemoryTile::kImageVisible, true);
    a->AddTransition("Up", "TurnBack").WhenBool(MemoryTile::kImageVisible, false);
    a->AddTransition("TurnBack", "Up").WhenBool(MemoryTile::kImageVisible, true);
    // Starts from whichever state the tile is in, so a removal need not wait for a turn to end.
    a->AddAnyStateTransition("Remove").WhenBool(MemoryTile::kRemoveTile, true);
}

// Returns the outer slot, not the tile. The tile shrinks and fades inside it, which leaves the
// slot's own rectangle, and so its place in a layout, unchanged. The slot has no parent yet; that
// is up to the caller.
Object* MakeCell(Engine& e, const std::shared_ptr<engine::Sprite>& back) {
    engine::UiRect& slot = engine::AddRect(e, "Slot", nullptr);
    engine::UiRect& tile = engine::AddPanel(e, "Tile", &slot.GetObject(), kCard);
    tile.Stretch();
    Object& t = tile.GetObject();
    auto* memoryTile = t.AddComponent<MemoryTile>();
    engine::Handle<MemoryTile> flipper(memoryTile);
    t.AddComponent<engine::UiButton>()->onClick.AddListener([flipper] {
        if (flipper) flipper->flip();
    });
    // The order matters: Back becomes child 0 and Face child 1, and the index is used below. The
    // animator finds both by these names.
    for (const char* name : {"Back", "Face"}) {
        engine::UiRect& side = engine::AddRect(e, name, &t);
        side.Stretch().SetSize({-16.0f, -16.0f});
        auto* image = side.GetObject().AddComponent<engine::UiImage>();
        // The pictures take no pointer hits, so they do not get between the pointer and the tile's
        // button.
        image->raycastTarget = false;
        if (side.GetObject().name == "Back") image->sprite = back;
    }
    // Hides Face. The Down state has no tracks, so nothing else would hide it before the first
    // turn.
    t.Child(1)->SetActive(false);
    AddTileAnimator(t);
    return &slot.GetObject();
}

engine::UiRect& AddCaptionButton(Engine& e, Object& canvas, const char* name, const char* label, Color color,
                                 std::function<void()> onClick) {
    return engine::AddButton(e, name, &canvas, label, color, std::move(onClick), {.fontSize = 52.0f, .bold = true});
}

// Returns the animator that shows the panel and hands the button out through newGame. The panel
// stays active all the time and waits out of place instead of being switched off.
engine::Animator& AddEndPanel(Engine& e, Object& canvas, engine::Handle<MemoryGame> game, Object*& newGame) {
    engine::UiRect& panel = engine::AddPanel(e, "EndPanel", &canvas, kShade);
    panel.SetSize({900.0f, 620.0f}).SetPosition(kEndHidden);
    engine::RectOf(engine::AddText(e, "Done", &panel.GetObject(), "ALL PAIRS FOUND!", {.fontSize = 72.0f, .color = kGold, .bold = true}))
        .SetPosition({0.0f, 140.0f})
        .SetSize({860.0f, 140.0f});
    engine::UiRect& button = engine::AddButton(e, "NewGame", &panel.GetObject(), "NEW GAME", kButton,
                                               [game] {
                                                   if (game) game->newGame();
                                               },
                                               {.fontSize = 60.0f, .bold = true});
    button.SetPosition({0.0f, -120.0f}).SetSize({560.0f, 150.0f});
    newGame = &button.GetObject();
    auto* a = panel.GetObject().AddComponent<engine::Animator>();
    a->AddState("Hidden", engine::AnimationClip(0.0f).AnchoredPosition("", {{0.0f, kEndHidden}}));
    a->AddState("Shown", engine::AnimationClip(0.45f).AnchoredPosition("", {{0.0f, kEndHidden}, {0.45f, {0.0f, 0.0f}}}));
    a->AddBool(MemoryGame::kGameOver);
    // There is no transition out of Shown, so clearing the bool does not send the panel back.
    a->AddTransition("Hidden", "Shown").WhenBool(MemoryGame::kGameOver, true);
    return *a;
}

Object& AddStartPanel(Engine& e, Object& canvas, engine::Handle<MemoryGame> game, engine::UiText*& levelLabel) {
    engine::UiRect& panel = engine::AddPanel(e, "StartPanel", &canvas, kShade);
    panel.Stretch();
    levelLabel = &engine::AddText(e, "LevelLabel", &panel.GetObject(), "", {.fontSize = 130.0f, .color = kGold, .bold = true});
    engine::RectOf(*levelLabel).SetPosition({0.0f, 200.0f}).SetSize({900.0f, 200.0f});
    engine::AddButton(e, "Start", &panel.GetObject(), "START", kButton,
                      [game] {
                          if (game) game->startLevel();
                      },
                      {.fontSize = 72.0f, .bold = true})
        .SetPosition({0.0f, -100.0f})
        .SetSize({520.0f, 170.0f});
    // Starts switched off; the game gets this object as startLevelUI.
    panel.GetObject().SetActive(false);
    return panel.GetObject();
}

}  // namespace

// Every level gets the full set of faces, whatever its size. All sizes give an even number of
// cells, 12, 16, 20, 30 and 36, which makes 6 to 18 pairs; a new size must keep that.
std::vector<level> Levels() {
    const auto faces = art::Faces();
    std::vector<level> levels;
    for (const auto& [columns, rows] : kLevelSizes) levels.push_back({columns, rows, faces});
    return levels;
}

void BuildScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    Object* canvas = engine::AddCanvasWithCamera(e, kBackground);
    // Made without a click action of its own; the game receives it below as newGameButtonSmall.
    engine::UiRect& caption = AddCaptionButton(e, *canvas, "Caption", "MEMORY", kCaption, nullptr);
    caption.SetAnchors({1, 1}, {1, 1}).SetPivot({1, 1}).SetPosition({-30, -30}).SetSize({340, 110});
    engine::UiText& timerLabel = engine::AddText(e, "Timer", canvas, "", {.fontSize = 96.0f, .color = kInk, .bold = true});
    engine::RectOf(timerLabel).SetPosition({0.0f, 690.0f}).SetSize({600.0f, 140.0f});

    engine::UiRect& board = engine::AddRect(e, "Board", canvas);
    board.SetSize({1000.0f, 1240.0f}).SetPosition({0.0f, -60.0f});
    auto* grid = board.GetObject().AddComponent<engine::GridLayout>();
    // With no padding, six columns leave 1000 - 5 × 16 = 920 units for cells, about 153 each.
    grid->spacing = {16.0f, 16.0f};
    grid->padding = {0, 0, 0, 0};
    auto* game = board.GetObject().AddComponent<MemoryGame>();
    engine::Handle<MemoryGame> handle(game);

    Object* newGame = nullptr;
    engine::UiText* levelLabel = nullptr;
    // Each builder sets its pointer argument by reference, so both calls must come before the
    // fields that use newGame and levelLabel are filled.
    game->gameOverAnimator = &AddEndPanel(e, *canvas, handle, newGame);
    game->startLevelUI = &AddStartPanel(e, *canvas, handle, levelLabel);
    game->levels = Levels();
    game->useLevels = true;
    // The card back is made once and captured, so all cells share one sprite.
    game->cell = [back = art::CardBack()](Engine& made) { return MakeCell(made, back); };
    game->newGameButton = newGame;
    game->newGameButtonSmall = &caption.GetObject();
    game->levelLabel = levelLabel;
    game->timerLabel = &timerLabel;
    AddWayOut(e, *canvas, kButton);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kSceneName, BuildScene); }

}  // namespace puzzles::memory
