// Index: shared look and helpers; the back key; the menu; the game scene.
#include "games/colour_square/colour_square_scenes.h"

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/colour_square/color_square.h"
#include "games/colour_square/colour_square_art.h"
#include "games/colour_square/game.h"
#include "games/colour_square/menu.h"
#include "games/colour_square/ui.h"

namespace colour_square {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

// --- look -----------------------------------------------------------------------------------

constexpr Color kBackground{0.12f, 0.13f, 0.17f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.72f, 0.74f, 0.80f, 1};
constexpr Color kButton{0.27f, 0.30f, 0.40f, 1};
constexpr Color kPlayButton{0.26f, 0.62f, 0.42f, 1};

// Clear, mid-bright colours that stay readable after the odd square's darkening. The last
// entry is never drawn as a base colour; it is a spare.
const std::vector<Color>& Palette() {
    static const std::vector<Color> palette = {
        {0.90f, 0.33f, 0.30f, 1}, {0.95f, 0.60f, 0.22f, 1}, {0.92f, 0.80f, 0.28f, 1}, {0.40f, 0.76f, 0.38f, 1},
        {0.25f, 0.70f, 0.70f, 1}, {0.32f, 0.54f, 0.90f, 1}, {0.62f, 0.44f, 0.86f, 1}, {0.92f, 0.48f, 0.70f, 1},
        {0.62f, 0.64f, 0.68f, 1},
    };
    return palette;
}

// Tuning set on the Game.
constexpr float kStartingDifficulty = 40.0f;  // round 1 differs by 37 of 255 per channel
constexpr float kEliminationSeconds = 5.0f;

// World layout of "Game": an orthographic view 10 units high (5.6 wide in portrait).
constexpr float kCameraSize = 5.0f;
constexpr float kGridWidth = 5.0f;      // world units across all columns
constexpr float kGapFraction = 0.11f;   // gap between squares, of a square's side
constexpr float kGridCentreY = -0.2f;   // a little low, leaving the top to the texts
constexpr int kSquarePixels = 128;

constexpr float kButtonWidth = 640.0f, kButtonHeight = 150.0f;

engine::UiText& AddLabel(Engine& e, const std::string& name, Object* parent, const std::string& text, float y,
                         float fontSize, Color color, bool bold) {
    engine::UiText& label = engine::AddText(e, name, parent, text, {.fontSize = fontSize, .color = color, .bold = bold});
    engine::RectOf(label).SetPosition({0, y}).SetSize({1000.0f, fontSize * 1.6f});
    return label;
}

// --- the back key ------------------------------------------------------------------------

// In "Menu": back to the hub's start menu.
class BackToHub : public engine::Component {
protected:
    void OnFrame() override {
        if (GetEngine().input.GetKeyDown(engine::Key::Back)) GetEngine().scenes.Load(kHubScene);
    }
};

// In "Game": the game ends as a wrong press would end it, keeping the best score.
class EndGameOnBack : public engine::Component {
public:
    engine::Handle<Game> game;

protected:
    void OnFrame() override {
        if (!GetEngine().input.GetKeyDown(engine::Key::Back)) return;
        if (Game* g = game.Get()) g->FailGame();
    }
};

// --- the menu -----------------------------------------------------------------------------

// A page of buttons stacked from the top, one a button's height and a gap apart.
struct PageButton {
    const char* name;
    const char* label;
    Color color;
    std::function<void(Menu&)> action;
};

Object* AddPage(Engine& e, Object* canvas, const char* name, const engine::Handle<Menu>& menu,
                const std::shared_ptr<engine::Sprite>& look, std::initializer_list<PageButton> buttons) {
    Object* page = &engine::AddRect(e, name, canvas).Stretch().GetObject();
    float y = -60.0f;
    for (const PageButton& b : buttons) {
        engine::UiRect& rect = engine::AddButton(
            e, b.name, page, b.label, b.color,
            [menu, action = b.action] {
                if (Menu* m = menu.Get()) action(*m);
            },
            {.fontSize = 60.0f, .color = kWhite, .bold = true});
        rect.SetPosition({0, y}).SetSize({kButtonWidth, kButtonHeight});
        rect.GetObject().GetComponent<engine::UiImage>()->sprite = look;
        y -= kButtonHeight + 40.0f;
    }
    return page;
}

// Nine swatches under the title, one of them a shade darker: the game at a glance.
void AddEmblem(Engine& e, Object* canvas) {
    const auto swatch = art::RoundedRect(96, 96, 18.0f);
    Object* emblem = &engine::AddRect(e, "Emblem", canvas).SetPosition({0, 420}).SetSize({330, 330}).GetObject();
    const Color base = Palette()[5];
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 112.0f, y = static_cast<float>(1 - i / 3) * 112.0f;
        engine::UiRect& cell = engine::AddRect(e, "Swatch", emblem).SetPosition({x, y}).SetSize({96, 96});
        auto* image = cell.GetObject().AddComponent<engine::UiImage>();
        image->sprite = swatch;
        image->color = i == 5 ? Color(base.r - 0.16f, base.g - 0.16f, base.b - 0.16f, 1.0f) : base;
        image->raycastTarget = false;
    }
}

}  // namespace

void BuildMenuScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    Object* canvas = engine::AddCanvasWithCamera(e, kBackground);
    AddLabel(e, "Title", canvas, "Colour Squares", 700.0f, 104.0f, kWhite, true);
    AddEmblem(e, canvas);
    engine::UiText& highscore = AddLabel(e, "HighscoreText", canvas, "", 150.0f, 64.0f, kMuted, false);

    Object* menuObject = e.CreateObject("Menu");
    menuObject->AddComponent<BackToHub>();
    auto* menu = menuObject->AddComponent<Menu>();
    const engine::Handle<Menu> m(menu);
    const auto look = art::RoundedRect(static_cast<int>(kButtonWidth), static_cast<int>(kButtonHeight), 36.0f);
    menu->highscoreText = &highscore;
    menu->mainMenuPage = AddPage(e, canvas, "MainMenuPage", m, look,
                                 {{"Play", "Play", kPlayButton, [](Menu& x) { x.SetPage("Play"); }},
                                  {"Options", "Options", kButton, [](Menu& x) { x.SetPage("Options"); }},
                                  {"Quit", "Quit", kButton, [](Menu& x) { x.QuitGame(); }}});
    menu->playPage = AddPage(e, canvas, "PlayPage", m, look,
                             {{"Normal", "Normal", kPlayButton, [](Menu& x) { x.PlayGame(0); }},
                              {"TimeRush", "Time Rush", {0.85f, 0.45f, 0.25f, 1}, [](Menu& x) { x.PlayGame(1); }},
                              {"Back", "Back", kButton, [](Menu& x) { x.SetPage("Menu"); }}});
    menu->optionsPage = AddPage(e, canvas, "OptionsPage", m, look,
                                {{"ResetHighscore", "Reset highscore", {0.80f, 0.32f, 0.32f, 1},
                                  [](Menu& x) { x.ResetHighscore(); }},
                                 {"Back", "Back", kButton, [](Menu& x) { x.SetPage("Menu"); }}});
}

// --- the game scene -----------------------------------------------------------------------

void BuildGameScene(Engine& e, int columns) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    engine::PhysicsWorld2D::Ensure(e);
    engine::Camera& camera = engine::AddMainCamera(e, kBackground);
    camera.orthographicSize = kCameraSize;
    camera.GetObject().transform.localPosition = {0.0f, 0.0f, -10.0f};

    // Made before the UI, which reads the mode the Game takes from the store at its creation.
    Object* gameObject = e.CreateObject("Game");
    auto* game = gameObject->AddComponent<Game>();
    game->colorPalette = Palette();
    game->difficultyModifier = kStartingDifficulty;
    game->eliminationTime = kEliminationSeconds;
    gameObject->AddComponent<EndGameOnBack>()->game = game;

    const float n = static_cast<float>(columns);
    const float side = kGridWidth / (n + (n - 1.0f) * kGapFraction);
    const float pitch = side * (1.0f + kGapFraction);
    const auto look = art::RoundedRect(kSquarePixels, kSquarePixels, kSquarePixels * 0.16f,
                                       static_cast<float>(kSquarePixels) / side);
    Object* board = e.CreateObject("Squares");
    board->transform.localPosition = {0.0f, kGridCentreY, 0.0f};
    for (int i = 0; i < columns * columns; ++i) {
        Object* square = e.CreateObject("Square" + std::to_string(i), board);
        // Left to right, top to bottom.
        square->transform.localPosition = {(static_cast<float>(i % columns) - (n - 1.0f) / 2.0f) * pitch,
                                           ((n - 1.0f) / 2.0f - static_cast<float>(i / columns)) * pitch, 0.0f};
        square->AddComponent<engine::SpriteRenderer>()->sprite = look;
        square->AddComponent<engine::BoxCollider2D>()->size = {side, side};
        square->AddComponent<ColorSquare>()->game = game;
        game->colorSquares.emplace_back(square);
    }

    Object* canvas = engine::AddCanvas(e);
    auto* ui = e.CreateObject("UI")->AddComponent<UI>();
    ui->game = game;
    ui->score = &AddLabel(e, "Score", canvas, "0", 780.0f, 150.0f, kWhite, true);
    ui->timer = &AddLabel(e, "Timer", canvas, "", 630.0f, 64.0f, kMuted, false);
}

void RegisterScenes(engine::SceneRegistry& scenes) {
    scenes.Register(kMenuScene, BuildMenuScene);
    scenes.Register(kGameScene, [](Engine& e) { BuildGameScene(e); });
}

}  // namespace colour_square
