// Index: helpers for UI pieces; the long-lived objects; the menu; the play scene (camera and
// collectors, tiles, pipe pairs, birds, UI).
#include "games/bird/bird_scenes.h"

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "games/bird/bg_collector.h"
#include "games/bird/bird_art.h"
#include "games/bird/bird_script.h"
#include "games/bird/bird_sounds.h"
#include "games/bird/camera_script.h"
#include "games/bird/game_controller.h"
#include "games/bird/gameplay_controller.h"
#include "games/bird/menu_controller.h"
#include "games/bird/pipe_collector.h"
#include "games/bird/scene_fader.h"

namespace bird {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.20f, 0.12f, 0.08f, 1};
constexpr Color kOrange{0.93f, 0.49f, 0.13f, 1};
constexpr Color kGreen{0.30f, 0.66f, 0.25f, 1};
constexpr Color kPanel{0.87f, 0.80f, 0.58f, 1};
constexpr float kCameraSize = 5.0f;  // half the view's height in world units
constexpr float kBirdStartX = -1.5f;

// Any index other than 1 or 2, negative ones included, falls back to the day look, so the caller
// gets a valid reference whatever it passes.
const art::Look& LookAt(int look) {
    switch (look) {
        case 1: return art::Dusk();
        case 2: return art::Night();
        default: return art::Day();
    }
}

// --- UI pieces ------------------------------------------------------------------------------
// The game's look: bold texts in a box a line high, buttons with bold 56-pixel labels.

engine::UiText& AddText(Engine& e, const std::string& name, Object* parent, const std::string& text, glm::vec2 position,
                        float fontSize, Color color = kWhite) {
    // The box is 1.6 times as high as the font size, so a 56-pixel text gets 89.6 units. The width
    // of 900 suits a line of its own on the canvas; labels on the 860-wide pause board set a
    // narrower size afterwards.
    engine::UiText& label =
        engine::AddText(e, name, parent, text, {.fontSize = fontSize, .color = color, .bold = true});
    engine::RectOf(label).SetPosition(position).SetSize({900.0f, fontSize * 1.6f});
    return label;
}

engine::UiButton& AddButton(Engine& e, const std::string& name, Object* parent, const std::string& label,
                            glm::vec2 position, glm::vec2 size, Color color, std::function<void()> onClick) {
    // The engine helper hands back the button's rect, while callers here want the button itself,
    // so the function places the rect first and then looks the component up on the same object.
    // The result is dereferenced unchecked and relies on the helper having put a UiButton there.
    engine::UiRect& rect = engine::AddButton(e, name, parent, label, color, std::move(onClick),
                                             {.fontSize = 56.0f, .color = kWhite, .bold = true});
    rect.SetPosition(position).SetSize(size);
    return *rect.GetObject().GetComponent<engine::UiButton>();
}

// Cycles a sprite through `frames` (on a sprite renderer or a UI image).
engine::AnimationClip WingClip(const std::array<std::shared_ptr<engine::Sprite>, 3>& frames, float seconds, bool loop) {
    // The setter holds its own copy of the array, so the shared sprites stay alive as long as the
    // clip does. The animated value is truncated to a picture index, and the clamp keeps that
    // index within 0 to 2 whatever value arrives.
    auto set = [frames](Object& o, float value) {
        const auto& frame = frames[static_cast<size_t>(std::clamp(static_cast<int>(value), 0, 2))];
        if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) sprite->sprite = frame;
        if (auto* image = o.GetComponent<engine::UiImage>()) image->sprite = frame;
    };
    // The keys cut the clip into thirds. With 0.45 seconds the values 0, 1 and 2 fall at 0, 0.15
    // and 0.30 seconds, which pick wing up, level and down. The last key is 2.99 rather than 3, so
    // it still truncates to picture 2.
    return engine::AnimationClip(seconds, loop)
        .Float("", {{0.0f, 0.0f}, {seconds / 3, 1.0f}, {seconds * 2 / 3, 2.0f}, {seconds, 2.99f}}, set);
}

// Leaves the game for the start menu. The fader is for moves inside the game: a fade that is
// still covering would load its scene over the hub's, so it is called off. The hub's own
// scenes expect the time scale at 1, and a pause may have left it at 0.
void GoToHub(Engine& e) {
    if (SceneFader* fader = SceneFader::instance.Get()) fader->Cancel();
    e.time.SetTimeScale(1.0f);
    e.scenes.Load(kHubScene);
}

// The back key leaves the bird game from its menu.
class BackToHub : public engine::Component {
protected:
    void OnFrame() override {
        if (GetEngine().input.GetKeyDown(engine::Key::Back)) GoToHub(GetEngine());
    }
};

// The back key in a play scene does what the panel's Menu button does, once: a second press
// while the fade covers the screen changes nothing.
class BackToMenu : public engine::Component {
protected:
    void OnFrame() override {
        if (!GetEngine().input.GetKeyDown(engine::Key::Back)) return;
        // A scene without a fader counts as having no load pending, so the key still reaches the
        // controller.
        const SceneFader* fader = SceneFader::instance.Get();
        if (fader && fader->LoadPending()) return;
        if (GameplayController* play = GameplayController::instance.Get()) play->GoToMenuButton();
    }
};

// The space bar does what a tap in the middle of the screen would: it flaps while the flap
// area is uncovered, starts play from the instructions, and does nothing under the pause
// panel or a fade.
class SpaceKey : public engine::Component {
protected:
    void OnFrame() override {
        Engine& e = GetEngine();
        if (!e.input.GetKeyDown(engine::Key::Space)) return;
        const glm::vec2 centre(e.screen.Width() * 0.5f, e.screen.Height() * 0.5f);
        engine::UiSystem* ui = engine::UiSystem::Find(e);
        // The ray below only asks this UI system, so anything covering the centre above the UI
        // layer has to be ruled out first.
        if (!ui || e.pointerBlockers.Covers(centre, engine::kUiLayer)) return;
        Object* hit = ui->RaycastAt(centre);
        // The ray may hit a child of a button, such as its label, so the search climbs through the
        // parents. While the instructions are up, the hit is their full-screen button and the
        // click runs PlayGame; otherwise it can be the flap area this component sits on.
        engine::UiButton* button = hit ? hit->GetComponentInParent<engine::UiButton>() : nullptr;
        if (button && button->IsActiveAndEnabled()) button->Click();
    }
};

// --- the long-lived objects ---------------------------------------------------------------
// Every bird scene carries them so any of them can be the first one loaded; copies made by a
// later load remove themselves.

void AddLongLivedObjects(Engine& e) {
    e.CreateObject("GameController")->AddComponent<GameController>();

    Object* faderObject = e.CreateObject("SceneFader");
    auto* fader = faderObject->AddComponent<SceneFader>();
    Object* canvas = engine::AddCanvas(e, "FadeCanvas", 1000);
    // As a child of the fader's object the canvas shares its lifetime, so a fader that survives a
    // load keeps its cover. The sorting order of 1000 places it above the scenes' own canvases.
    canvas->SetParent(faderObject);
    engine::AddPanel(e, "Cover", canvas, {0, 0, 0, 0}).Stretch();
    auto* anim = canvas->AddComponent<engine::Animator>();
    // A pause sets the time scale to 0; on scaled time a fade started from the pause panel would
    // never advance.
    anim->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    // The names describe the black cover, not the scene: "FadeIn" brings the cover up to opaque in
    // 0.6 seconds and "FadeOut" clears it in 0.9. Both clips find their target by the name
    // "Cover", so the panel above must keep it.
    anim->AddState("FadeIn", engine::AnimationClip(0.6f).GraphicAlpha("Cover", {{0.0f, 0.0f}, {0.6f, 1.0f}}));
    anim->AddState("FadeOut", engine::AnimationClip(0.9f).GraphicAlpha("Cover", {{0.0f, 1.0f}, {0.9f, 0.0f}}));
    // Inactive until a fade needs it, so that a full-screen panel doesn't lie over the controls in
    // between.
    canvas->SetActive(false);
    fader->fadeCanvas = canvas;
    fader->fadeAnim = anim;
}

// --- the menu -----------------------------------------------------------------------------

}  // namespace

// Builds the menu from the back forward: backdrop, titles, the three birds, then the buttons. The
// buttons and the birds meet in MenuController, which receives the bird objects by index and whose
// methods the buttons call.
void BuildMenuScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    AddLongLivedObjects(e);
    Object* canvas = engine::AddCanvasWithCamera(e, art::Day().skyBottom);
    engine::AddRect(e, "Backdrop", canvas).Stretch().GetObject().AddComponent<engine::UiImage>()->sprite =
        art::Background(art::Day());
    AddText(e, "Title", canvas, "Hoppel", {0, 640}, 150.0f, kWhite);
    AddText(e, "Subtitle", canvas, "Fly through the gaps", {0, 500}, 56.0f, kInk);

    auto* menu = e.CreateObject("MenuController")->AddComponent<MenuController>();
    static constexpr const char* kBirdNames[3] = {"Bird", "Green Bird", "Red Bird"};
    for (int i = 0; i < 3; ++i) {
        // All three birds occupy the same spot and start inactive, so whichever one is switched on
        // appears in the same place.
        engine::UiRect& rect = engine::AddRect(e, kBirdNames[i], canvas).SetPosition({0, 180}).SetSize({360, 360});
        const auto frames = art::BirdFrames(i);
        rect.GetObject().AddComponent<engine::UiImage>()->sprite = frames[1];
        auto* wings = rect.GetObject().AddComponent<engine::Animator>();
        // The menu may be reached from the pause panel with the time scale still at 0.
        wings->updateMode = engine::Animator::UpdateMode::UnscaledTime;
        wings->AddState("Fly", WingClip(frames, 0.45f, true));
        rect.GetObject().SetActive(false);
        // The array position is the bird number that art::BirdFrames uses: 0 yellow, 1 green, 2
        // red. Reordering one without the other would show the wrong bird for a choice.
        menu->birds[static_cast<size_t>(i)] = &rect.GetObject();
    }
    engine::Handle<MenuController> m(menu);
    // Turns a MenuController method into a click handler. The handler keeps a handle instead of a
    // pointer and resolves it on each click, so a click that comes after the controller is gone
    // does nothing.
    auto call = [m](void (MenuController::*op)()) {
        return [m, op] {
            if (MenuController* c = m.Get()) (c->*op)();
        };
    };
    AddButton(e, "ChangeBirdButton", canvas, "Change bird", {0, -80}, {560, 130}, kOrange, call(&MenuController::ChangeBird));
    AddButton(e, "PlayButton", canvas, "Play - Day", {0, -280}, {640, 140}, kGreen, call(&MenuController::PlayGame));
    AddButton(e, "PlayButton2", canvas, "Play - Dusk", {0, -450}, {640, 140}, {0.80f, 0.38f, 0.20f, 1},
              call(&MenuController::PlayGame2));
    AddButton(e, "PlayButton3", canvas, "Play - Night", {0, -620}, {640, 140}, {0.20f, 0.26f, 0.50f, 1},
              call(&MenuController::PlayGame3));
    // The handler copies this pointer, so the engine has to outlive the button.
    Engine* engine = &e;
    AddButton(e, "HomeButton", canvas, "Home", {0, -820}, {360, 110}, {0.35f, 0.35f, 0.40f, 1}, [engine] { GoToHub(*engine); });
    menu->GetObject().AddComponent<BackToHub>();
}

// --- the play scene -----------------------------------------------------------------------

namespace {

// One builder serves both kinds of tile. The background passes `trigger` as true so the bird flies
// through it, the ground passes false so the bird lands on it. `size` is in world units and should
// match the sprite's, or the collider and the picture drift apart.
Object* AddTile(Engine& e, const char* name, const char* tag, glm::vec3 at, std::shared_ptr<engine::Sprite> sprite,
                glm::vec2 size, bool trigger, int sortingOrder) {
    Object* tile = e.CreateObject(name);
    tile->tag = tag;
    tile->transform.localPosition = at;
    auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = sortingOrder;
    auto* box = tile->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return tile;
}

// A trigger strip that rides along behind the camera's left edge.
template <class Collector>
Collector* AddCollector(Engine& e, const char* name, Object* camera, float x) {
    Object* strip = e.CreateObject(name, camera);
    // The tag identifies the strip to whatever it touches; BirdScript reacts to other tags only,
    // so meeting a strip neither scores nor kills.
    strip->tag = "Collector";
    // The camera sits at z -10, so a local z of 10 puts the strip at world z 0, level with the
    // ground and the birds.
    strip->transform.localPosition = {x, 0.0f, 10.0f};
    auto* body = strip->AddComponent<engine::Body2D>();
    // Without these two settings the strip would fall away from the camera or turn when it should
    // only ride along with it.
    body->SetGravityScale(0.0f);
    body->SetFixedRotation(true);
    auto* box = strip->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    // The height comes to 30 units, three times the view, reaching 15 above and below the camera's
    // centre, so tiles and pipes at any height in the scene cross it.
    box->size = {0.2f, 3.0f * kCameraSize * 2.0f};
    return strip->AddComponent<Collector>();
}

// Builds a holder with a scoring trigger in the gap and two solid pipes as children. The tags
// carry the rules: BirdScript scores on entering "PipeHolder" and dies on hitting "Pipe", so a
// renamed tag would silently switch off one of them.
Object* AddPipePair(Engine& e, float x, const std::shared_ptr<engine::Sprite>& pipe) {
    constexpr float kGap = 2.6f;
    Object* pair = e.CreateObject("PipeHolder");
    pair->tag = "PipeHolder";
    pair->transform.localPosition = {x, 0.0f, 1.0f};
    auto* gap = pair->AddComponent<engine::BoxCollider2D>();
    gap->isTrigger = true;
    // Exactly as high as the gap, so no route between the pipes misses the point, and only 0.3
    // wide, so the point comes near the middle of the pair.
    gap->size = {0.3f, kGap};
    for (int side : {1, -1}) {
        Object* piece = e.CreateObject(side > 0 ? "Top Pipe" : "Bottom Pipe", pair);
        piece->tag = "Pipe";
        // Each pipe's centre lies half the gap plus half its length from the middle: (2.6 + 8) / 2
        // = 5.3. The top pipe thus spans 1.3 to 9.3 and the bottom one -9.3 to -1.3, leaving 2.6
        // free.
        piece->transform.localPosition = {0.0f, static_cast<float>(side) * (kGap + art::kPipeLength) / 2.0f, 0.0f};
        auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = pipe;
        renderer->flipY = side > 0;  // caps face the gap
        // A tenth narrower than the picture, 0.05 units on each side, so brushing the drawn edge
        // is not yet a hit.
        piece->AddComponent<engine::BoxCollider2D>()->size = {art::kPipeWidth * 0.9f, art::kPipeLength};
    }
    return pair;
}

// Assembles one complete but inactive bird: picture, body, collider, animation states, then the
// script with its handles and sounds. `index` must be 0 to 2, as it picks from kNames unchecked.
Object* AddBird(Engine& e, int index, const std::array<std::shared_ptr<engine::Sprite>, 3>& frames) {
    static constexpr const char* kNames[3] = {"Bird", "Green Bird", "Red Bird"};
    Object* o = e.CreateObject(kNames[index]);
    o->tag = "Player";
    o->transform.localPosition = {kBirdStartX, 1.0f, 0.0f};
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = frames[1];
    renderer->sortingOrder = 10;
    auto* body = o->AddComponent<engine::Body2D>();
    body->SetFixedRotation(true);  // BirdScript sets the tilt
    body->SetGravityScale(1.2f);
    // The picture is 0.6 units across, so its half is 0.3; the smaller radius lets the wing and
    // beak tips overlap a pipe without dying.
    o->AddComponent<engine::CircleCollider2D>()->radius = 0.24f;

    auto* anim = o->AddComponent<engine::Animator>();
    anim->AddState("Fly", WingClip(frames, 0.45f, true));
    anim->AddState("Flap", WingClip(frames, 0.18f, false));
    // A clip of no length with a single key: it sets the level-wing picture and holds still, so a
    // dead bird stops beating its wings.
    anim->AddState("Dead", engine::AnimationClip(0.0f).Float("", {{0.0f, 1.0f}}, [frames](Object& target, float) {
        if (auto* r = target.GetComponent<engine::SpriteRenderer>()) r->sprite = frames[1];
    }));
    anim->AddTrigger("Flap");
    anim->AddTrigger("Bird Died");
    anim->AddTransition("Fly", "Flap").WhenTrigger("Flap");
    // The transition from "Flap" to itself restarts the quick beat when a second flap comes before
    // the first has played its 0.18 seconds.
    anim->AddTransition("Flap", "Flap").WhenTrigger("Flap");
    anim->AddTransition("Flap", "Fly").AfterExitTime(1.0f);
    // Reachable from both wing states, and no transition leads out again, so later triggers cannot
    // start the wings moving on a dead bird.
    anim->AddAnyStateTransition("Dead").WhenTrigger("Bird Died");

    auto* script = o->AddComponent<BirdScript>();
    script->myRigidBody = body;
    script->anim = anim;
    script->audioSource = o->AddComponent<engine::AudioSource>();
    script->flapClick = sounds::Flap();
    script->pointClip = sounds::Point();
    script->diedClip = sounds::Died();
    // All three birds are built at the same starting point, so they stay off until one is chosen
    // for play.
    o->SetActive(false);
    return o;
}

}  // namespace

// Builds one play scene; `lookIndex` changes only colours and stars, never sizes or rules. The
// physics world comes before the bodies and colliders, the birds and medals before the UI that
// refers to them, and the controller collects handles to whatever it has to show or hide.
void BuildPlayScene(Engine& e, int lookIndex) {
    const art::Look& look = LookAt(lookIndex);
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    engine::PhysicsWorld2D::Ensure(e);
    AddLongLivedObjects(e);

    engine::Camera& camera = engine::AddMainCamera(e, look.skyBottom);
    // Half of 10 units, which equals kBackgroundHeight, so one row of background tiles centred on
    // y 0 fills the view from top to bottom.
    camera.orthographicSize = kCameraSize;
    Object* cameraObject = &camera.GetObject();
    cameraObject->transform.localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject->AddComponent<CameraScript>();
    // A portrait view is 9/16 as wide as high; the strips wait a whole tile (or pipe) beyond
    // its left edge, so nothing is moved while it can still be seen.
    const float halfWidth = kCameraSize * 9.0f / 16.0f;
    // With halfWidth 2.8125 this strip's centre is 9.3125 left of the camera and its right side
    // 9.2125. A tile first touches it when the tile's left edge gets there, and its right edge is
    // then at -3.2125, already 0.4 outside the view.
    AddCollector<BGCollector>(e, "BGCollector", cameraObject, -halfWidth - art::kTileWidth - 0.5f);
    AddCollector<PipeCollector>(e, "PipeCollector", cameraObject, -halfWidth - art::kPipeWidth - 0.5f);

    const auto background = art::Background(look);
    const auto ground = art::Ground(look);
    for (int i = 0; i < 5; ++i) {
        // Five tiles centred at -6, 0, 6, 12 and 18 cover -9 to 21 without a seam, which leaves
        // several view widths ahead of the bird at the start.
        const float x = -art::kTileWidth + art::kTileWidth * static_cast<float>(i);
        AddTile(e, "Background", "Background", {x, 0.0f, 20.0f}, background, {art::kTileWidth, art::kBackgroundHeight},
                true, -10);
        // The centre at y -4 puts the ground's lower edge on the bottom of the view at -5 and its
        // surface at -3. Its sorting order lies between the background's -10 and the bird's 10.
        AddTile(e, "Ground", "Ground", {x, -kCameraSize + art::kGroundHeight / 2, 0.0f}, ground,
                {art::kTileWidth, art::kGroundHeight}, false, 5);
    }
    const auto pipe = art::Pipe(look);
    // The pairs stand at 4, 6.5, 9, 11.5 and 14, all centred on height 0 at first. The bird starts
    // at -1.5, so at 3 units per second it has a little under two seconds before the first pair.
    for (int i = 0; i < 5; ++i) AddPipePair(e, 4.0f + 2.5f * static_cast<float>(i), pipe);

    auto* controller = e.CreateObject("GameplayController")->AddComponent<GameplayController>();
    controller->GetObject().AddComponent<BackToMenu>();
    for (int i = 0; i < 3; ++i) controller->birds[static_cast<size_t>(i)] = AddBird(e, i, art::BirdFrames(i));
    // Must be filled before the medal image further down, which takes its first sprite from here.
    controller->medals = art::Medals();

    engine::Handle<GameplayController> c(controller);
    // Like the menu's helper: the handler resolves the controller on each click and does nothing
    // once it is gone.
    auto call = [c](void (GameplayController::*op)()) {
        return [c, op] {
            if (GameplayController* g = c.Get()) (g->*op)();
        };
    };
    Object* canvas = engine::AddCanvas(e);
    // Bottom-most, so every other control lies above it.
    engine::UiRect& flapArea = engine::AddPanel(e, "FlapButton", canvas, {1, 1, 1, 0}).Stretch();
    // BirdScript::OnCreate finds the button by this tag and listens to its clicks; without the tag
    // no press would make the bird flap.
    flapArea.GetObject().tag = "FlapButton";
    flapArea.GetObject().AddComponent<engine::UiButton>();
    flapArea.GetObject().AddComponent<SpaceKey>();

    engine::UiText& score = AddText(e, "ScoreText", canvas, "0", {0, 760}, 140.0f);
    score.GetObject().SetActive(false);
    controller->scoreText = &score;
    AddButton(e, "PauseButton", canvas, "II", {440, 840}, {130, 130}, {0, 0, 0, 0.35f}, call(&GameplayController::PauseGame));

    // The size of zero is only a placeholder, since Stretch below makes the button fill the
    // canvas. Created after the flap area and the pause button, it lies above both, so the first
    // tap anywhere starts play instead of flapping.
    engine::UiButton& instructions = AddButton(e, "InstructionsButton", canvas, "", {0, 0}, {0, 0}, {0, 0, 0, 0.25f},
                                               call(&GameplayController::PlayGame));
    engine::RectOf(instructions).Stretch();
    AddText(e, "GetReady", &instructions.GetObject(), "Get Ready!", {0, 420}, 120.0f, kWhite);
    AddText(e, "HowTo", &instructions.GetObject(), "Tap, click or press space to flap", {0, -260}, 52.0f, kWhite);
    controller->instructionsButton = &instructions;

    // Created last, so it lies above all the other controls and its full-screen panel keeps taps
    // from reaching the flap area.
    engine::UiRect& panel = engine::AddPanel(e, "PausePanel", canvas, {0, 0, 0, 0.45f}).Stretch();
    controller->pausePanel = &panel.GetObject();
    // The same panel serves a pause and the end of a round, and the controller holds this text so
    // that the heading can differ between them.
    controller->gameOverText = &AddText(e, "GameOverText", &panel.GetObject(), "Game Over", {0, 560}, 130.0f, kOrange);
    engine::UiRect& board = engine::AddPanel(e, "Board", &panel.GetObject(), kPanel);
    board.SetPosition({0, 60}).SetSize({860, 560});
    Object* b = &board.GetObject();
    engine::RectOf(AddText(e, "ScoreLabel", b, "Score", {180, 190}, 52.0f, kOrange)).SetSize({400, 80});
    controller->endScore = &AddText(e, "EndScore", b, "0", {180, 100}, 90.0f, kInk);
    engine::RectOf(*controller->endScore).SetSize({400, 120});
    engine::RectOf(AddText(e, "BestLabel", b, "Best", {180, -40}, 52.0f, kOrange)).SetSize({400, 80});
    controller->bestScore = &AddText(e, "BestScore", b, "0", {180, -130}, 90.0f, kInk);
    engine::RectOf(*controller->bestScore).SetSize({400, 120});
    engine::RectOf(AddText(e, "MedalLabel", b, "Medal", {-220, 190}, 52.0f, kOrange)).SetSize({300, 80});
    engine::UiRect& medal = engine::AddRect(e, "Medal", b).SetPosition({-220, -20}).SetSize({260, 260});
    controller->medalImage = medal.GetObject().AddComponent<engine::UiImage>();
    controller->medalImage->sprite = controller->medals[0];
    // Built with an empty handler, unlike the Menu button beside it; the controller gets the
    // button itself.
    controller->restartGameButton = &AddButton(e, "RestartButton", &panel.GetObject(), "Play", {-220, -420}, {380, 150},
                                               kGreen, {});
    AddButton(e, "MenuButton", &panel.GetObject(), "Menu", {220, -420}, {380, 150}, kOrange,
              call(&GameplayController::GoToMenuButton));
    // Switched off only after its contents are complete and the controller has its references to
    // them.
    panel.GetObject().SetActive(false);
}

void RegisterScenes(engine::SceneRegistry& scenes) {
    scenes.Register(kMenuScene, BuildMenuScene);
    // Each closure copies its own `look`, so the number is still right when the registry builds
    // the scene later: "Gameplay_2" is entry 1 and gets the dusk look.
    for (int look = 0; look < 3; ++look) {
        scenes.Register(kPlayScenes[look], [look](Engine& e) { BuildPlayScene(e, look); });
    }
}

}  // namespace bird
