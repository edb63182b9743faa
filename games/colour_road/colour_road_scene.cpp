// Index: values derived from the table; templates (road piece, block, switch, burst); the
// controllers; camera and background; the ball; the screens; registration.
#include "games/colour_road/colour_road_scene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/colour_road/arrow_control.h"
#include "games/colour_road/back_ground_script.h"
#include "games/colour_road/boom_control.h"
#include "games/colour_road/camera_controller.h"
#include "games/colour_road/color_block_control.h"
#include "games/colour_road/colour_road_art.h"
#include "games/colour_road/colour_road_sounds.h"
#include "games/colour_road/effects/bg_scale.h"
#include "games/colour_road/effects/fader_control.h"
#include "games/colour_road/effects/on_click_canvas_button.h"
#include "games/colour_road/effects/quad_center_color.h"
#include "games/colour_road/effects/scale_in_out.h"
#include "games/colour_road/in_game_script.h"
#include "games/colour_road/listen_back_button.h"
#include "games/colour_road/lost_script.h"
#include "games/colour_road/main_audio.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/pause_script.h"
#include "games/colour_road/player_control.h"
#include "games/colour_road/road_control.h"
#include "games/colour_road/start_game_script.h"

namespace colour_road {

using engine::Color;
using engine::Engine;
using engine::Object;

// --- values derived from the table --------------------------------------------------------

namespace {
// The direction a camera pitched down by `tilt` degrees looks in: 0 gives +Z, 90 gives straight
// down, and 30 gives about (0, -0.5, 0.87).
glm::vec3 ViewForward(float tilt) {
    const float r = glm::radians(tilt);
    return {0.0f, -std::sin(r), std::cos(r)};
}
// Perpendicular to `ViewForward` for the same tilt, and likewise of length 1; at 30 degrees it is
// about (0, 0.87, 0.5).
glm::vec3 ViewUp(float tilt) {
    const float r = glm::radians(tilt);
    return {0.0f, std::cos(r), std::sin(r)};
}
}  // namespace

// Backs away from the ball's start along the view, then moves down the view's own up axis by
// `ballRow`. The ball therefore shows `ballRow` units above the middle of the picture, or below it
// for a negative value.
glm::vec3 CameraPosition(const SceneValues& v) {
    const glm::vec3 ballStart{0.0f, v.ballHeight, 0.0f};
    return ballStart - ViewForward(v.cameraTilt) * v.cameraDistance - ViewUp(v.cameraTilt) * v.ballRow;
}

// Pitch only, from the same tilt that `CameraPosition` uses; the two must stay in step or the ball
// leaves its row.
glm::vec3 CameraAngles(const SceneValues& v) { return {v.cameraTilt, 0.0f, 0.0f}; }

// Depth along the camera's view at which the backdrop stands. With a tilt of 30 and a cut of 5
// below the ball, it is 5 / 0.5 = 10 units deeper than the ball. The tilt must not be 0, since its
// sine is the divisor.
float BackgroundDistance(const SceneValues& v) {
    // Along the ray through the ball's row, each unit of depth goes sin(tilt) lower.
    return v.cameraDistance + v.backgroundCutBelowBall / std::sin(glm::radians(v.cameraTilt));
}

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.12f, 0.22f, 1};
constexpr Color kButton{0.16f, 0.18f, 0.36f, 0.85f};
// Marks what starts or continues play: the two tap prompts and the Resume button.
constexpr Color kPlay{0.96f, 0.55f, 0.25f, 1};

// Each call makes a new material, so the place of the call decides what is shared: once per
// template for road pieces, once per object for blocks.
std::shared_ptr<engine::Material> FaceMaterial(const Color& top, const Color& left, const Color& front) {
    auto m = engine::Material::Create(engine::MaterialShading::FaceColors);
    m->SetColor("_TopColor", top);
    m->SetColor("_LeftColor", left);
    m->SetColor("_FrontColor", front);
    return m;
}

// The mesh and material are shared pointers, so many objects can draw the same ones; a change to
// either shows on all of them.
engine::MeshRenderer* AddMesh(Object& o, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    auto* renderer = o.AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = std::move(material);
    return renderer;
}

// A unit box flattened along Z: the burst's pieces.
std::shared_ptr<engine::Mesh> SlabMesh(float depth) {
    auto mesh = engine::Mesh::CreateBox();
    for (glm::vec3& v : mesh->vertices) v.z *= depth;
    // The vertices were changed directly, so the bounds have to be worked out again or they would
    // still fit the full box.
    mesh->RecalculateBounds();
    return mesh;
}

// --- templates ----------------------------------------------------------------------------

engine::Template RoadTemplate(const SceneValues& v) {
    // Made once, outside the returned function, so all road pieces from this template share one
    // mesh and one material.
    auto mesh = engine::Mesh::CreateBox();
    auto material = FaceMaterial(v.roadTop, v.roadLeft, v.roadFront);
    return [mesh, material](Engine& e) {
        Object* piece = e.CreateObject("road");
        piece->AddComponent<RoadUnit>();
        AddMesh(*piece, mesh, material);
        return piece;
    };
}

engine::Template BlockTemplate(const SceneValues& v) {
    auto mesh = engine::Mesh::CreateBox();
    // `v` is captured by value: the template is kept by the controller and runs long after this
    // function has returned.
    return [mesh, v](Engine& e) {
        Object* block = e.CreateObject("block");
        auto* unit = block->AddComponent<BlockUnit>();
        unit->top1 = v.type1.top;
        unit->left1 = v.type1.left;
        unit->front1 = v.type1.front;
        unit->top2 = v.type2.top;
        unit->left2 = v.type2.left;
        unit->front2 = v.type2.front;
        // Made inside the function, unlike the road's material, because `BlockUnit::SetColor`
        // writes into it; a shared one would recolour all blocks at once. It starts in the first
        // scheme.
        unit->mat = FaceMaterial(v.type1.top, v.type1.left, v.type1.front);
        // The renderer gets the very material the unit holds, which is what makes a later
        // `SetColor` visible.
        AddMesh(*block, mesh, unit->mat);
        return block;
    };
}

engine::Template ArrowTemplate(const SceneValues& v) {
    auto box = engine::Mesh::CreateBox();
    auto roadMaterial = FaceMaterial(v.roadTop, v.roadLeft, v.roadFront);
    auto sign = art::ArrowSign(v.signColour);
    // No colour is set here, because `ArrowSign` has already written the sign's colour into the
    // mesh's vertices.
    auto signMaterial = engine::Material::Create(engine::MaterialShading::Unlit);
    return [box, roadMaterial, sign, signMaterial, v](Engine& e) {
        Object* root = e.CreateObject("switch");
        auto* unit = root->AddComponent<ArrowUnit>();
        unit->duration = v.switchTurnSeconds;
        // The road piece hangs under a turning parent, while the arrow hangs directly under the
        // root. Rotating `roadR` thus swings the road about the root's position and leaves the
        // arrow where it is.
        Object* turning = e.CreateObject("roadR", root);
        Object* road = e.CreateObject("road", turning);
        AddMesh(*road, box, roadMaterial);
        Object* arrow = e.CreateObject("arrow", root);
        AddMesh(*arrow, sign, signMaterial);
        unit->roadR = turning;
        unit->road = road;
        unit->arrow = arrow;
        return root;
    };
}

engine::Template BoomTemplate(const SceneValues& v) {
    auto slab = SlabMesh(0.45f);
    auto material = engine::Material::Create(engine::MaterialShading::FaceColors);
    return [slab, material, v](Engine& e) {
        Object* root = e.CreateObject("boom");
        auto* burst = root->AddComponent<OrangeMest>();
        burst->boomMat = material;
        burst->duration = v.burstSeconds;
        burst->speedMin = v.burstSpeedMin;
        burst->speedMax = v.burstSpeedMax;
        // Fills all `kPieces` slots of the fixed-size array, so no handle in `listTrans` is left
        // unset.
        for (int i = 0; i < OrangeMest::kPieces; ++i) {
            Object* piece = e.CreateObject("piece" + std::to_string(i), root);
            // At zero scale the pieces can't be seen, so a new burst object shows nothing until
            // its pieces are given a size.
            piece->transform.localScale = glm::vec3(0.0f);
            AddMesh(*piece, slab, material);
            burst->listTrans[static_cast<size_t>(i)] = piece;
        }
        return root;
    };
}

// --- the world ----------------------------------------------------------------------------

CameraController& AddCamera(Engine& e, const SceneValues& v) {
    engine::Camera& camera = engine::AddMainCamera(e, v.skyBottom);
    camera.orthographic = true;
    camera.orthographicSize = v.cameraSize;
    // The backdrop must stand nearer than this or it is clipped away, so `BackgroundDistance` has
    // to stay below 200.
    camera.farClipPlane = 200.0f;
    Object& o = camera.GetObject();
    // Has to be in place before the first frame, when `CameraController` reads this position to
    // derive the offset it keeps from the ball.
    o.transform.SetPosition(CameraPosition(v));
    o.transform.SetEulerAngles(CameraAngles(v));
    auto* follow = o.AddComponent<CameraController>();
    // `allow` is left false, so the camera rests at its start until other code sets it.
    follow->speed = v.cameraSpeed;

    // A child of the camera, so it travels along and keeps filling the view; its local Z is its
    // depth in front of the lens.
    Object* background = e.CreateObject("Background", &o);
    background->transform.localPosition = {0.0f, 0.0f, BackgroundDistance(v)};
    background->AddComponent<BgScale>();
    auto* gradient = background->AddComponent<QuadCenterColor>();
    gradient->bgMat = engine::Material::Create(engine::MaterialShading::Unlit);
    gradient->colors = {v.skyTop,   v.skyTop,   v.skyUpper, v.skyLower, v.skyBottom, v.skyBottom,
                        v.skyLower, v.skyUpper, v.skyTop,   v.skyUpper, v.skyLower,  v.skyBottom};
    return *follow;
}

// The piece the ball waits on: the first segment's own piece only starts past the switch's length.
void AddStartPlatform(Engine& e, const SceneValues& v) {
    // The far edge lies at `roadDistance + roadWidth / 2` and the near edge `startRoadBehind`
    // behind the ball's start. With a distance of 10, a width of 2 and 4 behind, the length is 11
    // + 4 = 15 and the centre 11 - 7.5 = 3.5, so the piece spans Z from -4 to 11.
    Object* platform = e.CreateObject("StartRoad");
    const float length = GameDefine::roadDistance + GameDefine::roadWidth / 2 + v.startRoadBehind;
    platform->transform.localScale = {GameDefine::roadWidth, GameDefine::roadTall, length};
    platform->transform.SetPosition({0.0f, 0.0f, GameDefine::roadDistance + GameDefine::roadWidth / 2 - length / 2});
    AddMesh(*platform, engine::Mesh::CreateBox(), FaceMaterial(v.roadTop, v.roadLeft, v.roadFront));
}

PlayerControl& AddBall(Engine& e, const SceneValues& v) {
    Object* root = e.CreateObject("Player");
    // The same start that `CameraPosition` aims from. `CameraController` subtracts its own
    // `kBallHeight` for it, so the two heights have to agree.
    root->transform.SetPosition({0.0f, v.ballHeight, 0.0f});
    // The mesh sits on a child of its own, so the model can be turned or hidden without disturbing
    // the root that carries `PlayerControl`.
    Object* model = e.CreateObject("Ball", root);
    auto material = engine::Material::Create(engine::MaterialShading::Lit);
    AddMesh(*model, engine::Mesh::CreateSphere(), material);
    auto* player = root->AddComponent<PlayerControl>();
    player->speed = v.ballSpeed;
    player->speedR = v.ballSpeedR;
    // Shared with the model's renderer, so colours the player writes into it appear on the ball.
    player->playerMat = material;
    player->c1 = v.c1;
    player->c2 = v.c2;
    player->duration = v.colourSeconds;
    player->model = model;
    return *player;
}

// --- the screens --------------------------------------------------------------------------

engine::UiText& AddLabel(Engine& e, const std::string& name, Object* parent, const std::string& text, glm::vec2 at,
                         float fontSize, Color color = kWhite) {
    engine::UiText& label = engine::AddText(e, name, parent, text, {.fontSize = fontSize, .color = color, .bold = true});
    // The box is half as tall again as the letters: a size of 120 gives a box 180 high.
    engine::RectOf(label).SetPosition(at).SetSize({1000.0f, fontSize * 1.5f});
    return label;
}

// A full-screen layer that lets taps through to the game (only its buttons take them).
Object* AddScreen(Engine& e, const std::string& name, Object* parent, Color shade = {0, 0, 0, 0}) {
    // A shade with zero alpha gets a bare rect with no image at all; a visible one gets a panel,
    // whose image callers can fetch afterwards.
    engine::UiRect& rect = shade.a > 0.0f ? engine::AddPanel(e, name, parent, shade) : engine::AddRect(e, name, parent);
    rect.Stretch();
    if (auto* image = rect.GetObject().GetComponent<engine::UiImage>()) image->raycastTarget = false;
    return &rect.GetObject();
}

OnClickCanvasButton& AddButton(Engine& e, const std::string& name, Object* parent, const std::string& label, glm::vec2 at,
                               glm::vec2 size, Color color, std::function<void()> action) {
    engine::UiRect& rect = engine::AddPanel(e, name, parent, color);
    rect.SetPosition(at).SetSize(size);
    // An empty label adds no text object; the sound button uses this to put an icon there instead.
    if (!label.empty()) {
        engine::UiText& text =
            engine::AddText(e, "Label", &rect.GetObject(), label, {.fontSize = 54.0f, .color = kWhite, .bold = true});
        engine::RectOf(text).Stretch();
    }
    // The engine's button gives the pressed and highlighted looks; the game's own button acts.
    rect.GetObject().AddComponent<engine::UiButton>();
    auto* button = rect.GetObject().AddComponent<OnClickCanvasButton>();
    button->onClick.AddListener(std::move(action));
    return *button;
}

// Calls `op` on the component while it is there.
template <class T, class... Args>
std::function<void()> Call(engine::Handle<T> target, void (T::*op)(Args...), Args... args) {
    // Holds a handle instead of a pointer, so a press after the component is gone does nothing.
    // The arguments are copied into the function, even those passed by reference, so they outlive
    // this call.
    return [target, op, args...] {
        if (T* t = target.Get()) (t->*op)(args...);
    };
}

StartGameScript& AddStartScreen(Engine& e, Object* canvas) {
    Object* screen = AddScreen(e, "StartScreen", canvas);
    auto* start = screen->AddComponent<StartGameScript>();
    engine::Handle<StartGameScript> h(start);
    engine::UiRect& band = engine::AddPanel(e, "TitleBand", screen, {0.08f, 0.08f, 0.20f, 0.45f});
    // The band is only decoration; with its raycast target off, a tap on it goes through to the
    // game.
    band.SetPosition({0, -170}).SetSize({1080, 300}).GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    AddLabel(e, "Title", screen, "COLOUR ROAD", {0, -120}, 120.0f);
    AddLabel(e, "Hint", screen, "Tap to turn the switch to the road of your colour", {0, -240}, 44.0f);
    engine::UiText& prompt = AddLabel(e, "TapToPlay", screen, "Tap to play", {0, -470}, 80.0f, kPlay);
    prompt.GetObject().AddComponent<ScaleInOut>()->StartAnim();

    start->soundOnTexture = art::SoundOnIcon();
    start->SoundOffTexture = art::SoundOffIcon();
    OnClickCanvasButton& sound = AddButton(e, "SoundButton", screen, "", {-390, -780}, {170, 170}, kButton,
                                           Call(h, &StartGameScript::Sound));
    Object* icon = &engine::AddRect(e, "Icon", &sound.GetObject()).Stretch().GetObject();
    auto* iconImage = icon->AddComponent<engine::UiImage>();
    // The icon covers the whole button, so it must not take taps itself or the button beneath
    // would miss them.
    iconImage->raycastTarget = false;
    // Shows the sound-on picture at first; the script gets this image and both pictures, so it can
    // swap them.
    iconImage->sprite = start->soundOnTexture;
    start->soundImage = iconImage;
    AddButton(e, "RateButton", screen, "Rate", {-130, -780}, {230, 170}, kButton, Call(h, &StartGameScript::RateClick));
    AddButton(e, "MoreButton", screen, "More", {130, -780}, {230, 170}, kButton, Call(h, &StartGameScript::MoreClick));
    // The argument types are spelled out because `ChangeScene` takes a `const std::string&`,
    // whereas deducing from the plain argument would drop the reference and the two would
    // conflict.
    AddButton(e, "HomeButton", screen, "Home", {390, -780}, {230, 170}, kButton,
              Call<StartGameScript, const std::string&>(h, &StartGameScript::ChangeScene, kHubScene));
    return *start;
}

InGameScript& AddInGameScreen(Engine& e, Object* canvas, const SceneValues& v) {
    Object* screen = AddScreen(e, "InGameScreen", canvas);
    auto* inGame = screen->AddComponent<InGameScript>();
    engine::UiText& score = AddLabel(e, "ScoreText", screen, "0", v.scoreFrom, 220.0f);
    inGame->scoreTxt = &score;
    // The rect of the same label as `scoreTxt`: one handle serves to change the text, the other to
    // move and scale it.
    inGame->recScore = &engine::RectOf(score);
    inGame->scoreDuration = v.scoreSeconds;
    // Equal to the position the label was just created at, so the score's move begins from where
    // it already stands.
    inGame->from = v.scoreFrom;
    inGame->to = v.scoreTo;
    inGame->fromScale = {v.scoreScaleInPlay, v.scoreScaleInPlay, 1.0f};
    // The script keeps the button's object, not its component, so the button can be shown or
    // hidden as a whole.
    inGame->pauseButton = &AddButton(e, "PauseButton", screen, "II", {430, 850}, {150, 150}, kButton,
                                     Call(engine::Handle<InGameScript>(inGame), &InGameScript::Pause))
                               .GetObject();
    return *inGame;
}

PauseScript& AddPauseScreen(Engine& e, Object* canvas) {
    // The shade darkens the game but takes no taps, because `AddScreen` switches that off; a tap
    // beside the three buttons is not stopped here.
    Object* screen = AddScreen(e, "PauseScreen", canvas, {0.05f, 0.05f, 0.12f, 0.55f});
    auto* pause = screen->AddComponent<PauseScript>();
    engine::Handle<PauseScript> h(pause);
    AddLabel(e, "Title", screen, "Paused", {0, 420}, 120.0f);
    AddButton(e, "ResumeButton", screen, "Resume", {0, 120}, {520, 160}, kPlay, Call(h, &PauseScript::UnPause));
    AddButton(e, "RestartButton", screen, "Restart", {0, -80}, {520, 160}, kButton, Call(h, &PauseScript::Restart));
    AddButton(e, "HomeButton", screen, "Home", {0, -280}, {520, 160}, kButton, Call(h, &PauseScript::GoHome));
    return *pause;
}

LostScript& AddLostScreen(Engine& e, Object* canvas) {
    Object* screen = AddScreen(e, "LostScreen", canvas);
    auto* lost = screen->AddComponent<LostScript>();
    engine::Handle<LostScript> h(lost);
    lost->bestText = &AddLabel(e, "BestText", screen, "Best - 0", {0, 250}, 90.0f, kInk);
    lost->tap = &AddLabel(e, "TapText", screen, "Tap to try again", {0, -250}, 72.0f, kPlay).GetObject();
    // Both buttons are children of this panel, so the script can show or hide them together
    // through one object. Their positions count from its centre: at -230 and 230, each 400 wide,
    // they reach from -430 to 430 and leave a gap of 60.
    engine::UiRect& panel = engine::AddRect(e, "ButtonPanel", screen).SetPosition({0, -700}).SetSize({900, 200});
    lost->buttonPanel = &panel.GetObject();
    AddButton(e, "HomeButton", &panel.GetObject(), "Home", {-230, 0}, {400, 170}, kButton, Call(h, &LostScript::HomeButton));
    AddButton(e, "MenuButton", &panel.GetObject(), "Menu", {230, 0}, {400, 170}, kButton,
              Call<LostScript, const std::string&>(h, &LostScript::ChangeScene, kHubScene));
    return *lost;
}

FaderControl& AddFader(Engine& e, const SceneValues& v) {
    // A canvas apart from the one holding the screens, so the cover doesn't depend on any of them
    // being shown.
    Object* canvas = engine::AddCanvas(e, "FadeCanvas", 100);
    // The alpha must be above 0 here: only then does `AddScreen` create the image that the next
    // lines use without a null check.
    Object* cover = AddScreen(e, "Cover", canvas, {0, 0, 0, 1});
    auto* image = cover->GetComponent<engine::UiImage>();
    // Made invisible and switched off after creation, so the scene starts uncovered.
    image->SetAlpha(0.0f);
    image->SetEnabled(false);
    auto* fader = cover->AddComponent<FaderControl>();
    fader->image = image;
    fader->durationFade = v.fadeSeconds;
    return *fader;
}

// Pairs each sound kind used here with its clip; `BuildScene` hands the list to `MainAudio`.
std::vector<InputAudio> GameSounds() {
    return {{TypeAudio::SoundScore, sounds::Pop()},   {TypeAudio::SoundClick, sounds::Click()},
            {TypeAudio::SoundBG, sounds::Tune()},     {TypeAudio::SoundStop, sounds::Crash()},
            {TypeAudio::SoundDown, sounds::Switch()}};
}

}  // namespace

// Builds the controllers first, then the camera and ball, then the registry's links to them, and
// the screens last. Setting a template creates nothing yet: a block, burst, switch or road piece
// is made only when the template is called.
void BuildScene(Engine& e) {
    const SceneValues& v = kSceneValues;
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);

    auto* registry = e.CreateObject("MainObjControl")->AddComponent<MainObjControl>();
    auto* audio = e.CreateObject("MainAudio")->AddComponent<MainAudio>();
    audio->listInputAudio = GameSounds();

    auto* blocks = e.CreateObject("ColorBlockControl")->AddComponent<ColorBlockControl>();
    blocks->blockTemplate = BlockTemplate(v);
    blocks->tall = v.blockTall;
    blocks->width = v.blockWidth;
    // A block not laid along X gets this as its X scale, and `OrangeMest::kAlongZScale` tells that
    // direction by the exact value 1.2, so the two must change together.
    blocks->size = v.blockSize;
    auto* booms = e.CreateObject("BoomControl")->AddComponent<BoomControl>();
    booms->boomTemplate = BoomTemplate(v);
    auto* arrows = e.CreateObject("ArrowControl")->AddComponent<ArrowControl>();
    arrows->arrowTemplate = ArrowTemplate(v);
    arrows->f = v.signDistance;
    auto* road = e.CreateObject("RoadControl")->AddComponent<RoadControl>();
    road->roadTemplate = RoadTemplate(v);
    road->firstRoads = v.firstRoads;
    AddStartPlatform(e, v);

    CameraController& camera = AddCamera(e, v);
    PlayerControl& player = AddBall(e, v);
    // The registry gathers the six parts of the world in one place, so they can be reached without
    // searching the scene by name.
    registry->colorBlockCrt = blocks;
    registry->boomControl = booms;
    registry->arrowCrt = arrows;
    registry->roadCrt = road;
    registry->camCrt = &camera;
    registry->playerCrt = &player;

    Object* canvas = engine::AddCanvas(e);
    auto* screens = canvas->AddComponent<MainCanvas>();
    screens->backGroundScript = AddScreen(e, "BackGround", canvas)->AddComponent<BackGroundScript>();
    screens->inGameScript = &AddInGameScreen(e, canvas, v);
    screens->startGameScript = &AddStartScreen(e, canvas);
    screens->pauseScript = &AddPauseScreen(e, canvas);
    screens->lostScript = &AddLostScreen(e, canvas);
    // Only linked to `MainCanvas`, not placed under it: `AddFader` puts the cover on its own
    // canvas.
    screens->faderScript = &AddFader(e, v);
    canvas->AddComponent<ListenBackButton>();
}

// Passes `BuildScene` without calling it, so registering the scene creates no objects.
void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kSceneName, BuildScene); }

}  // namespace colour_road
