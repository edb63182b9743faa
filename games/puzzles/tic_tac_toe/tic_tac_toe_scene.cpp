/*
 * Builds the tic-tac-toe scene: labels, a square board and an end panel on one canvas. BuildScene
 * makes the board and its TacTacToe component first, hands it MakeCell, the marks and their
 * colours, and only then calls AddEndPanel, whose restart button needs that component. The panel
 * and the Animator that moves it hang on the board's parent, Game. The bool kGameOver starts the
 * slide; nothing here sets it.
 */
#include "games/puzzles/tic_tac_toe/tic_tac_toe_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/tic_tac_toe/tac_tac_toe.h"
#include "games/puzzles/tic_tac_toe/tic_tac_toe_art.h"
#include "games/puzzles/way_out.h"

namespace puzzles::tic_tac_toe {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

constexpr Color kBackground{0.09f, 0.13f, 0.22f, 1};
constexpr Color kCell{0.16f, 0.27f, 0.40f, 1};
constexpr Color kPanel{0.05f, 0.08f, 0.14f, 0.96f};
constexpr Color kButton{0.93f, 0.49f, 0.20f, 1};
constexpr Color kInk{0.92f, 0.95f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.25f, 1};
constexpr float kBoardSize = 900.0f;
constexpr float kSpacing = 24.0f;
// The end panel waits above the canvas, where it covers nothing, until "game over" brings it down.
constexpr glm::vec2 kPanelHidden{0.0f, 1900.0f};
constexpr float kPanelSlideSeconds = 0.45f;

// Handed to TacTacToe as its cell maker, so the cell is made without a parent. The button sits on
// the cell itself and the picture on a child, Mark, which gets no sprite here.
Object* MakeCell(Engine& e) {
    engine::UiRect& cell = engine::AddPanel(e, "Cell", nullptr, kCell);
    cell.GetObject().AddComponent<engine::UiButton>();
    engine::UiRect& mark = engine::AddRect(e, "Mark", &cell.GetObject());
    // Once stretched, a size counts against the parent's, so the mark ends up 60 units narrower
    // and lower than its cell.
    mark.Stretch().SetSize({-60.0f, -60.0f});
    // The mark covers most of the cell; as a raycast target it would catch the taps meant for the
    // button below.
    mark.GetObject().AddComponent<engine::UiImage>()->raycastTarget = false;
    return &cell.GetObject();
}

void AddEndPanel(Engine& e, Object& game, TacTacToe& board) {
    engine::UiRect& panel = engine::AddPanel(e, "EndPanel", &game, kPanel);
    panel.SetSize({880.0f, 760.0f}).SetPosition(kPanelHidden);
    engine::RectOf(engine::AddText(e, TacTacToe::kWinLabelName, &panel.GetObject(), "",
                                   {.fontSize = 92.0f, .color = kGold, .bold = true}))
        .SetPosition({0.0f, 200.0f})
        .SetSize({820.0f, 160.0f});
    engine::RectOf(engine::AddText(e, TacTacToe::kTimeLabelName, &panel.GetObject(), GameTimeText(0.0f),
                                   {.fontSize = 64.0f, .color = kInk}))
        .SetPosition({0.0f, 30.0f})
        .SetSize({820.0f, 100.0f});
    // The click holds a handle and tests it, because the button may outlive the component.
    engine::Handle<TacTacToe> boardGame(&board);
    engine::AddButton(e, "Restart", &panel.GetObject(), "RESTART", kButton,
                      [boardGame] {
                          if (boardGame) boardGame->restart();
                      },
                      {.fontSize = 64.0f, .bold = true})
        .SetPosition({0.0f, -200.0f})
        .SetSize({520.0f, 150.0f});

    // The clips find the panel by the name EndPanel below this object, so renaming the panel means
    // changing both clips.
    auto* animator = game.AddComponent<engine::Animator>();
    animator->AddState("Hidden", engine::AnimationClip(0.0f).AnchoredPosition("EndPanel", {{0.0f, kPanelHidden}}));
    animator->AddState("Shown", engine::AnimationClip(kPanelSlideSeconds)
                                    .AnchoredPosition("EndPanel", {{0.0f, kPanelHidden}, {kPanelSlideSeconds, {0.0f, 0.0f}}}));
    animator->AddBool(TacTacToe::kGameOver);
    // There is no transition back, so this animator cannot return the panel to Hidden.
    animator->AddTransition("Hidden", "Shown").WhenBool(TacTacToe::kGameOver, true);
}

}  // namespace

void BuildScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    Object* canvas = engine::AddCanvasWithCamera(e, kBackground);
    engine::RectOf(engine::AddText(e, "Title", canvas, "TIC-TAC-TOE", {.fontSize = 96.0f, .color = kInk, .bold = true}))
        .SetPosition({0.0f, 720.0f})
        .SetSize({900.0f, 140.0f});
    engine::RectOf(engine::AddText(e, TacTacToe::kTurnLabelName, canvas, kPlayerOneTurn,
                                   {.fontSize = 72.0f, .color = kGold, .bold = true}))
        .SetPosition({0.0f, 560.0f})
        .SetSize({900.0f, 120.0f});

    Object* game = &engine::AddRect(e, "Game", canvas).Stretch().GetObject();
    engine::UiRect& board = engine::AddRect(e, "Board", game);
    board.SetSize({kBoardSize, kBoardSize}).SetPosition({0.0f, 20.0f});
    auto* grid = board.GetObject().AddComponent<engine::GridLayout>();
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    // Three columns leave two gaps: 900 - 2 * 24 = 852, or 284 for each cell across the full
    // width.
    grid->constraintCount = 3;
    auto* ttt = board.GetObject().AddComponent<TacTacToe>();
    ttt->cell = MakeCell;
    ttt->player1 = art::Cross();
    ttt->player2 = art::Nought();
    ttt->spriteColor = kInk;
    ttt->markColor = kGold;
    AddEndPanel(e, *game, *ttt);
    AddWayOut(e, *canvas, kButton);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kSceneName, BuildScene); }

}  // namespace puzzles::tic_tac_toe
