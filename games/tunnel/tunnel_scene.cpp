// Index: tuning; ball and drop templates; UI helpers; the four screens; the scene.
#include "games/tunnel/tunnel_scene.h"

#include <array>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"
#include "games/tunnel/game_manager.h"
#include "games/tunnel/game_ui.h"
#include "games/tunnel/over_ui.h"
#include "games/tunnel/player.h"
#include "games/tunnel/player_select_list_item.h"
#include "games/tunnel/player_select_ui.h"
#include "games/tunnel/tunnel_art.h"

namespace tunnel {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

// --- tuning -------------------------------------------------------------------------------------
// A portrait view 16 units high and 9 wide. Sections are 1.5 to 2.5 units wide and their inner
// walls 2 to 5 units long; at 5 units a second even a frame cut to a third of a second moves
// the ball 1.67 units, less than the shortest section, so growing one section a frame keeps up.

constexpr float kSpeed = 5.0f;
constexpr float kScoreMultiplier = 2.0f;
constexpr float kDropChance = 0.35f;
// Whole amounts, so the balance is exact in a float and a price is reached exactly.
constexpr float kDropCollectAmount = 1.0f;
// Half the drop's collision size plus this keeps the whole drop clear of the walls.
constexpr float kDropEdgePadding = 0.2f;
constexpr float kBkgMoveSpeed = 0.06f;
constexpr float kBkgRepeatSize = 4.0f;
// The tunnel ranges below are counted in these units: 3 to 5 units across make 1.5 to 2.5 world
// units, and 4 to 10 units of length make 2 to 5. Changing this rescales both ranges and shifts
// the frame-time margin worked out above.
constexpr float kUnitSize = 0.5f;
constexpr float kTextureSize = 2.0f;
constexpr float kMinTunnelSize = 3.0f, kMaxTunnelSize = 5.0f;
constexpr float kMinTunnelLength = 4.0f, kMaxTunnelLength = 10.0f;
// A radius, used as the collision size; the picture is drawn at twice this, 0.7 across. Centred in
// the narrowest section, 1.5 wide, the ball has 0.75 - 0.35 = 0.4 units to spare on each side.
constexpr float kBallRadius = 0.35f;
// Half of 0.25 plus the padding of 0.2 gives 0.325, so a drop placed that far from a wall clears
// it by 0.075. A larger drop needs a padding above half its radius.
constexpr float kDropRadius = 0.25f;

// The balls: the first is free, the others cost drops.
constexpr std::array<float, art::kBallCount> kPrices = {0.0f, 10.0f, 25.0f, 50.0f, 100.0f};
// The ball draws over the drops, both over the corridor (see BallTemplate).
constexpr int kDropOrder = 1, kBallOrder = 2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.10f, 0.12f, 0.22f, 1};
constexpr Color kNight{0.09f, 0.11f, 0.22f, 1};
constexpr Color kGreen{0.20f, 0.68f, 0.45f, 1};
constexpr Color kBlue{0.22f, 0.45f, 0.85f, 1};
constexpr Color kGrey{0.35f, 0.37f, 0.45f, 1};
constexpr Color kGold{1.00f, 0.80f, 0.25f, 1};
constexpr Color kCard{0.96f, 0.97f, 0.99f, 1};

// --- ball and drop templates --------------------------------------------------------------------
// Both are sprites at z = 0 like the tunnel. The tunnel's texture is opaque, so its mesh is
// drawn first and writes depth; sprites are see-through geometry drawn after it with a depth
// test that passes at equal depth, so they always lie on the corridor.

engine::Template BallTemplate(int index) {
    // The sprite is made once, with the template, and kept in the closure, so the balls created
    // from one template share it.
    return [index, sprite = art::Ball(index, 2.0f * kBallRadius)](Engine& e) {
        Object* o = e.CreateObject("Ball");
        auto* renderer = o->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = kBallOrder;
        o->AddComponent<Player>()->collisionSize = kBallRadius;
        return o;
    };
}

engine::Template DropTemplate() {
    return [sprite = art::Drop(2.0f * kDropRadius)](Engine& e) {
        Object* o = e.CreateObject("Drop");
        auto* renderer = o->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = kDropOrder;
        o->AddComponent<Drop>()->collisionSize = kDropRadius;
        return o;
    };
}

// --- UI helpers -----------------------------------------------------------------------------------

engine::UiText& AddLabel(Engine& e, const std::string& name, Object* parent, const std::string& text, glm::vec2 at,
                         float fontSize, Color color = kWhite, float width = 900.0f) {
    // The box is 1.6 times the font size high, so a size of 180 gives 288. The width is fixed, not
    // fitted to the text, so callers pass a smaller one where space is tight.
    engine::UiText& label = engine::AddText(e, name, parent, text, {.fontSize = fontSize, .color = color, .bold = true});
    engine::RectOf(label).SetPosition(at).SetSize({width, fontSize * 1.6f});
    return label;
}

engine::UiRect& AddButton(Engine& e, const std::string& name, Object* parent, const std::string& label, glm::vec2 at,
                          glm::vec2 size, Color color, std::function<void()> onClick) {
    return engine::AddButton(e, name, parent, label, color, std::move(onClick),
                             {.fontSize = 60.0f, .color = kWhite, .bold = true})
        .SetPosition(at)
        .SetSize(size);
}

engine::UiImage& AddPicture(Engine& e, const std::string& name, Object* parent, std::shared_ptr<engine::Sprite> sprite,
                            glm::vec2 at, float size) {
    engine::UiRect& rect = engine::AddRect(e, name, parent).SetPosition(at).SetSize({size, size});
    auto* image = rect.GetObject().AddComponent<engine::UiImage>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    // Pictures take no part in hit testing, so a tap on an icon can reach whatever lies behind it.
    image->raycastTarget = false;
    return *image;
}

// A drop picture beside an amount; returns the amount's text.
engine::UiText& AddBalance(Engine& e, Object* parent, glm::vec2 at, float fontSize) {
    // Icon and amount hang on one row object, so both follow its position. Their sizes derive from
    // the font size: at 70 the icon is 84 across and the row 112 high.
    Object* row = &engine::AddRect(e, "Coins", parent).SetPosition(at).SetSize({500, fontSize * 1.6f}).GetObject();
    AddPicture(e, "DropIcon", row, art::Drop(1.0f), {-90, 0}, fontSize * 1.2f);
    engine::UiText& amount = AddLabel(e, "CoinsAmountText", row, "0", {90, 0}, fontSize, kGold, 300.0f);
    // Left alignment fixes where the number starts, so a longer balance grows away from the icon.
    amount.alignment = engine::TextAlign::MiddleLeft;
    engine::RectOf(amount).SetPosition({100, 0});
    return amount;
}

// Makes an empty child that fills the canvas. Only the start screen passes true for `shown`; the
// other three begin inactive.
Object* AddScreen(Engine& e, const std::string& name, Object* canvas, bool shown) {
    Object* screen = &engine::AddRect(e, name, canvas).Stretch().GetObject();
    screen->SetActive(shown);
    return screen;
}

void GoToHub(Engine& e) { e.scenes.Load(kHubScene); }

// The back key leaves the game from every screen.
class BackToHub : public engine::Component {
protected:
    // The component sits on the manager's object and not on a screen, so switching screens does
    // not stop this check.
    void OnFrame() override {
        if (GetEngine().input.GetKeyDown(engine::Key::Back)) GoToHub(GetEngine());
    }
};

// Calls `op` on the manager when it is still there.
std::function<void()> OnManager(engine::Handle<GameManager> manager, void (GameManager::*op)()) {
    // The handle is resolved at each click, not here, so a button that outlives the manager does
    // nothing. The member pointer lets one helper serve every manager action that takes no
    // arguments and returns nothing.
    return [manager, op] {
        if (GameManager* m = manager.Get()) (m->*op)();
    };
}

// --- the four screens -----------------------------------------------------------------------------

Object* AddStartScreen(Engine& e, Object* canvas, engine::Handle<GameManager> manager) {
    Object* s = AddScreen(e, "StartUI", canvas, true);
    AddLabel(e, "Title", s, "Tunnel", {0, 600}, 180.0f);
    AddLabel(e, "Hint", s, "Tap or click to turn", {0, 420}, 64.0f, kGold);
    AddButton(e, "PlayButton", s, "Play", {0, -380}, {560, 170}, kGreen, OnManager(manager, &GameManager::Play));
    Engine* engine = &e;
    AddButton(e, "HomeButton", s, "Home", {0, -590}, {420, 130}, kGrey, [engine] { GoToHub(*engine); });
    return s;
}

// Builds a thin line with its label as a child, so moving or hiding the marker carries the text
// along. The line is the return value, so the label comes back through `text`.
engine::UiRect& AddMarker(Engine& e, const std::string& name, Object* parent, Color color, float textX,
                          engine::UiText*& text) {
    engine::UiRect& marker = engine::AddPanel(e, name, parent, color).SetSize({1080, 8});
    marker.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    text = &AddLabel(e, "Text", &marker.GetObject(), "", {textX, 40}, 44.0f, color, 420.0f);
    // Shown by the play screen once it knows the stored scores.
    marker.GetObject().SetActive(false);
    return marker;
}

Object* AddGameScreen(Engine& e, Object* canvas, engine::Camera& camera) {
    Object* s = AddScreen(e, "GameUI", canvas, false);
    auto* ui = s->AddComponent<GameUI>();
    ui->gameCamera = &camera;
    ui->parentCanvas = canvas->GetComponent<engine::UiRect>();
    // AddMarker fills these two through its last parameter, so each is copied to the component
    // only after its call.
    engine::UiText* high = nullptr;
    engine::UiText* average = nullptr;
    // The markers' labels are 420 wide and centred 600 apart, which leaves 180 between them, so
    // they stay readable even when two close scores bring the lines together.
    ui->highScoreMarker = &AddMarker(e, "HighScoreMarker", s, kGold, -300, high);
    ui->highScoreMarkerText = high;
    ui->averageScoreMarker = &AddMarker(e, "AverageScoreMarker", s, {0.55f, 0.85f, 1.0f, 1}, 300, average);
    ui->averageScoreMarkerText = average;
    ui->currentScoreText = &AddLabel(e, "CurrentScoreText", s, "0", {0, 780}, 150.0f);
    return s;
}

// Builds the result card and gives OverUI pointers to the texts it has to fill; the zeros are
// placeholders. Items on the card are placed relative to it and move with it, while the home
// button belongs to the screen itself.
Object* AddOverScreen(Engine& e, Object* canvas, engine::Handle<GameManager> manager) {
    Object* s = AddScreen(e, "OverUI", canvas, false);
    auto* ui = s->AddComponent<OverUI>();
    engine::UiRect& card = engine::AddPanel(e, "Card", s, kCard).SetPosition({0, 80}).SetSize({860, 1140});
    Object* c = &card.GetObject();
    AddLabel(e, "Title", c, "Game Over", {0, 460}, 110.0f, kInk);
    ui->scoreText = &AddLabel(e, "ScoreText", c, "0", {0, 290}, 170.0f, kInk);
    ui->highScoreText = &AddLabel(e, "HighScoreText", c, "HIGHSCORE: 0", {0, 130}, 60.0f, kGrey);
    ui->averageScoreText = &AddLabel(e, "AverageScoreText", c, "AVERAGE: 0", {0, 40}, 60.0f, kGrey);
    ui->coinsAmountText = &AddBalance(e, c, {0, -70}, 70.0f);
    AddButton(e, "RestartButton", c, "Play again", {0, -220}, {600, 150}, kGreen, OnManager(manager, &GameManager::Reset));
    AddButton(e, "BallsButton", c, "Balls", {0, -390}, {600, 130}, kBlue,
              OnManager(manager, &GameManager::ShowPlayerSelectScreen));
    Engine* engine = &e;
    AddButton(e, "HomeButton", s, "Home", {0, -720}, {420, 130}, kGrey, [engine] { GoToHub(*engine); });
    return s;
}

// One row of the selection list: background, icon, price, and the two buttons.
engine::Template RowTemplate() {
    // Each call builds a complete, separate row. The template does not know which ball the row is
    // for, so the icon starts without a sprite and the price reads 0 until the item is given its
    // data.
    return [](Engine& e) {
        engine::UiRect& row = engine::AddPanel(e, "Item", nullptr, kWhite).SetSize({0, 210});
        Object* r = &row.GetObject();
        auto* item = r->AddComponent<PlayerSelectListItem>();
        item->backgroundImage = r->GetComponent<engine::UiImage>();
        item->normalColor = {0.85f, 0.88f, 0.95f, 1};
        item->selectedColor = kGold;
        item->iconImage = &AddPicture(e, "Icon", r, nullptr, {-330, 0}, 160.0f);
        Object* price = &engine::AddRect(e, "Price", r).SetPosition({-60, 0}).SetSize({260, 100}).GetObject();
        AddPicture(e, "DropIcon", price, art::Drop(1.0f), {-90, 0}, 70.0f);
        item->coinAmountText = &AddLabel(e, "CoinAmountText", price, "0", {40, 0}, 60.0f, kInk, 180.0f);
        engine::Handle<PlayerSelectListItem> self(item);
        // Turns a member function into a click handler. The inner closure copies the handle and
        // the member pointer, so it does not depend on this local helper after the template
        // returns, and it does nothing once the row is gone.
        auto call = [self](void (PlayerSelectListItem::*op)()) {
            return [self, op] {
                if (PlayerSelectListItem* i = self.Get()) (i->*op)();
            };
        };
        // Unlock and Select have the same place and size, so only one should be visible at a time.
        // The item keeps their objects, which lets it switch them.
        item->unlockButton = &AddButton(e, "UnlockButton", r, "Unlock", {270, 0}, {300, 130}, kBlue,
                                        call(&PlayerSelectListItem::UnlockClicked)).GetObject();
        item->selectButton = &AddButton(e, "SelectButton", r, "Select", {270, 0}, {300, 130}, kGreen,
                                        call(&PlayerSelectListItem::SelectClicked)).GetObject();
        return r;
    };
}

Object* AddPlayerSelectScreen(Engine& e, Object* canvas) {
    Object* s = AddScreen(e, "PlayerSelectUI", canvas, false);
    engine::AddPanel(e, "Shade", s, {0, 0, 0, 0.55f}).Stretch();
    auto* ui = s->AddComponent<PlayerSelectUI>();
    AddLabel(e, "Title", s, "Balls", {0, 800}, 120.0f);
    ui->coinsAmountText = &AddBalance(e, s, {0, 660}, 80.0f);
    engine::UiRect& view = engine::AddRect(e, "List", s).SetPosition({0, -10}).SetSize({900, 1200});
    engine::VerticalLayout& list = engine::AddScrollList(e, view, 24.0f, {});
    // Rows belong under the scrolling layout and not under the fixed 900 by 1200 view, so the
    // object comes from what AddScrollList returns.
    ui->listContent = &list.GetObject();
    ui->itemTemplate = RowTemplate();
    engine::Handle<PlayerSelectUI> self(ui);
    AddButton(e, "BackButton", s, "Back", {0, -760}, {420, 140}, kGrey, [self] {
        if (PlayerSelectUI* u = self.Get()) u->BackClicked();
    });
    return s;
}

}  // namespace

// Builds the scene in order of dependency: the camera, which the manager and the play screen point
// to; the manager with its tuning; then the screens, whose buttons need a handle to the manager.
// The screen roots are assigned last, so the manager's fields are complete only when this function
// returns.
void BuildGameScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Camera& camera = engine::AddMainCamera(e, kNight);
    camera.orthographic = true;
    camera.orthographicSize = kCameraSize;
    // Ten units back from the z = 0 plane of the tunnel, balls and drops. The view is
    // orthographic, so this distance does not change their size on screen.
    camera.GetTransform().localPosition = {0.0f, 0.0f, -10.0f};

    Object* managerObject = e.CreateObject("GameManager");
    auto* m = managerObject->AddComponent<GameManager>();
    managerObject->AddComponent<BackToHub>();
    m->gameCamera = &camera;
    // Ball 0 starts unlocked and the rest locked at their price; ball 2, for example, costs 25,
    // which is 25 drops at 1 each. Raising kBallCount without adding a price still compiles, but
    // the new ball would be locked with a price of 0.
    for (int i = 0; i < art::kBallCount; ++i) {
        m->playerInfos.push_back({.playerTemplate = BallTemplate(i),
                                  .locked = i > 0,
                                  .unlockAmount = kPrices[static_cast<size_t>(i)],
                                  .icon = art::Ball(i, 1.0f),
                                  .iconColor = kWhite});
    }
    m->speed = kSpeed;
    m->scoreMultiplier = kScoreMultiplier;
    m->dropChance = kDropChance;
    m->dropCollectAmount = kDropCollectAmount;
    m->dropEdgePadding = kDropEdgePadding;
    m->dropTemplate = DropTemplate();
    m->bkgMaterial = engine::Material::Create();
    m->bkgMaterial->mainTexture = art::BackgroundTexture();
    m->bkgMoveSpeed = kBkgMoveSpeed;
    m->bkgRepeatSize = kBkgRepeatSize;
    m->tunnelMaterial = engine::Material::Create();
    m->tunnelMaterial->mainTexture = art::TunnelTexture();
    m->textureFillsTunnel = true;
    m->alignTextureWithTunnel = true;
    m->unitSize = kUnitSize;
    m->textureSize = kTextureSize;
    m->minTunnelSizeInUnits = kMinTunnelSize;
    m->maxTunnelSizeInUnits = kMaxTunnelSize;
    m->minTunnelLengthInUnits = kMinTunnelLength;
    m->maxTunnelLengthInUnits = kMaxTunnelLength;

    Object* canvas = engine::AddCanvas(e);
    engine::Handle<GameManager> manager(m);
    m->startUI = AddStartScreen(e, canvas, manager);
    m->gameUI = AddGameScreen(e, canvas, camera);
    m->overUI = AddOverScreen(e, canvas, manager);
    m->playerSelectUI = AddPlayerSelectScreen(e, canvas);
}

// Ties the scene's name to its builder, so loading it by name has to use kGameScene.
void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kGameScene, BuildGameScene); }

}  // namespace tunnel
