// Index: effect templates; the piece; UI helpers and the game-over panel; the scene.
#include "games/obstacle/obstacle_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/obstacle/camera_shake.h"
#include "games/obstacle/display_manager.h"
#include "games/obstacle/follow_player.h"
#include "games/obstacle/game_manager_valet.h"
#include "games/obstacle/obstacle_art.h"
#include "games/obstacle/obstacle_groups.h"
#include "games/obstacle/obstacle_manager.h"
#include "games/obstacle/obstacle_sounds.h"
#include "games/obstacle/player.h"

namespace obstacle {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

constexpr Color kWhite{1, 1, 1, 1};
// Also the camera's first background. It equals the obstacles' colour, so they show up only once
// Player sets a hue in its first frame.
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kCard{1, 1, 1, 0.94f};
constexpr Color kGreen{0.22f, 0.68f, 0.42f, 1};
constexpr Color kGrey{0.35f, 0.36f, 0.42f, 1};
constexpr float kPi = 3.14159265f;

// Tuning set on the components. The piece weighs 1 kg, so its forces read as accelerations.
constexpr float kPieceRadius = 0.5f;
constexpr float kSwingSpeed = 1.8f;  // radians per second: a swing every 3.5 s
constexpr int kClimbForce = 25;      // 0 to the top speed in half a second
constexpr int kBrakeForce = 30;      // from the top speed to rest in 0.4 s
constexpr int kTopSpeed = 12;        // world units per second: a group every 4 s
constexpr int kCameraLead = 7;       // the view's centre above the piece: two thirds of it lie ahead

// --- effect templates ---------------------------------------------------------------------

engine::Template Burst(const char* name, int count, float speed, float size, Color color) {
    // The spark is drawn once, when Burst is called, and shared by every effect the template
    // makes. The name is captured as a bare pointer, so it must outlive the template; the callers
    // pass literals.
    return [=, spark = art::Spark()](Engine& e) {
        Object* o = e.CreateObject(name);
        auto* fx = o->AddComponent<engine::ParticleEmitter>();
        fx->emissionRate = 0.0f;
        fx->burstCount = count;
        fx->looping = false;
        // Player removes a placed effect after this same time, so the object goes when its
        // particles have faded. A longer lifetime here would be cut off.
        fx->duration = Player::kEffectSeconds;
        fx->startLifetime = Player::kEffectSeconds;
        fx->startSpeed = speed;
        fx->startSize = size;
        fx->startColor = color;
        fx->spreadDegrees = 180.0f;
        fx->endSizeScale = 0.2f;
        fx->colorOverLifetime = {kWhite, {1, 1, 1, 0}};
        fx->texture = spark;
        fx->sortingOrder = 20;
        return o;
    };
}

// --- the piece ------------------------------------------------------------------------------

Object* AddPiece(Engine& e) {
    // ObstacleParent searches for this name; under another one, passed groups would never be
    // removed.
    Object* o = e.CreateObject("Player");
    o->tag = "Player";
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = art::Disc();
    sprite->color = kWhite;
    sprite->sortingOrder = 10;
    auto* body = o->AddComponent<engine::Body2D>();
    // With gravity off, the climb comes from Player's forces and its small step per frame, and a
    // released piece can come to rest instead of falling.
    body->SetGravityScale(0.0f);
    body->SetFixedRotation(true);
    auto* disc = o->AddComponent<engine::CircleCollider2D>();
    disc->radius = kPieceRadius;
    // Mass is density times area: 1 / (pi * 0.25) is about 1.27, times an area of 0.785 gives 1.
    // Deriving it from the radius keeps the force tuning valid when the radius changes.
    disc->density = 1.0f / (kPi * kPieceRadius * kPieceRadius);  // 1 kg
    auto* player = o->AddComponent<Player>();
    player->Xspeed = kSwingSpeed;
    player->YaccelerationForce = kClimbForce;
    player->YdecelerationForce = kBrakeForce;
    player->YspeedMax = kTopSpeed;
    // Player looks this up in its first frame, so it can be added after Player but must be on the
    // same object.
    o->AddComponent<engine::AudioSource>();
    player->fx_ColorChange = Burst("fx_ColorChange", 14, 6.0f, 0.45f, kWhite);
    player->fx_Dead = Burst("fx_Dead", 28, 9.0f, 0.6f, kWhite);
    player->ItemClip = sounds::Chime();
    player->DeadClip = sounds::Thud();
    return o;
}

// --- UI -----------------------------------------------------------------------------------

engine::UiText& AddLabel(Engine& e, const std::string& name, Object* parent, const std::string& text, glm::vec2 at,
                         float fontSize, Color color = kWhite) {
    engine::UiText& label = engine::AddText(e, name, parent, text, {.fontSize = fontSize, .color = color, .bold = true});
    // The box height follows the font: size 150 gives 240. Callers that set labels side by side
    // narrow the default width afterwards.
    engine::RectOf(label).SetPosition(at).SetSize({900.0f, fontSize * 1.6f});
    return label;
}

// A full-screen panel whose colour fades out over `seconds`, counted as `mode` says; it lets
// taps through, as it is only a picture.
Object* AddFadingCover(Engine& e, const char* name, Object* canvas, Color color, float seconds,
                       engine::Animator::UpdateMode mode) {
    engine::UiRect& cover = engine::AddPanel(e, name, canvas, color).Stretch();
    cover.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    auto* anim = cover.GetObject().AddComponent<engine::Animator>();
    anim->updateMode = mode;
    // The fade starts from the panel's own alpha, so a half-clear colour does not jump to full
    // strength at the start.
    anim->AddState("Fade", engine::AnimationClip(seconds).GraphicAlpha("", {{0.0f, color.a}, {seconds, 0.0f}}));
    return &cover.GetObject();
}

// Fills the game-over panel's score and best each time it is shown.
class GameOverScores : public engine::Component {
public:
    engine::Handle<GameManagerValet> valet;
    engine::Handle<engine::UiText> scoreText;
    engine::Handle<engine::UiText> bestText;

protected:
    // Reads both values at the moment of showing, so a new best must be in the settings before the
    // panel is switched on. Without a valet the score reads 0.
    void OnEnabled() override {
        if (engine::UiText* t = scoreText.Get()) t->text = std::to_string(valet ? valet->score : 0);
        if (engine::UiText* t = bestText.Get()) {
            t->text = std::to_string(GetEngine().Settings().GetInt(GameManagerValet::kBestScoreKey, 0));
        }
    }
};

Object* AddGameOverPanel(Engine& e, Object* canvas, GameManagerValet& valet) {
    engine::UiRect& panel = engine::AddPanel(e, "GameOverPanel", canvas, {0, 0, 0, 0.35f}).Stretch();
    Object* p = &panel.GetObject();
    engine::UiRect& card = engine::AddPanel(e, "Card", p, kCard);
    card.SetPosition({0, 80}).SetSize({840, 900});
    Object* c = &card.GetObject();
    AddLabel(e, "Title", c, "Game Over", {0, 330}, 120.0f, kInk);
    // The two columns stand 400 apart and are 360 wide, leaving 40 between them; at the default
    // 900 they would overlap.
    engine::RectOf(AddLabel(e, "ScoreLabel", c, "Score", {-200, 150}, 56.0f, kGrey)).SetSize({360, 90});
    engine::RectOf(AddLabel(e, "BestLabel", c, "Best", {200, 150}, 56.0f, kGrey)).SetSize({360, 90});
    // Sits on the panel, the object that is switched on and off, so OnEnabled follows each
    // showing. Its handles are filled only after it is added, and OnEnabled skips text handles
    // that are still empty.
    auto* scores = p->AddComponent<GameOverScores>();
    scores->valet = &valet;
    scores->scoreText = &AddLabel(e, "Score", c, "0", {-200, 40}, 110.0f, kInk);
    scores->bestText = &AddLabel(e, "Best", c, "0", {200, 40}, 110.0f, kInk);
    engine::RectOf(*scores->scoreText).SetSize({360, 150});
    engine::RectOf(*scores->bestText).SetSize({360, 150});

    // The buttons hold a handle instead of the reference, so a tap after the manager is gone does
    // nothing.
    engine::Handle<GameManagerValet> v(&valet);
    const engine::TextStyle buttonText{.fontSize = 60.0f, .color = kWhite, .bold = true};
    engine::AddButton(e, "RestartButton", c, "Restart", kGreen, [v] { if (v) v->Restart(); }, buttonText)
        .SetPosition({0, -160}).SetSize({560, 150});
    engine::AddButton(e, "MenuButton", c, "Menu", kGrey, [v] { if (v) v->GoToMenu(); }, buttonText)
        .SetPosition({0, -340}).SetSize({560, 150});
    // Hidden only once it is complete; switching it on later is also what fills in the scores.
    p->SetActive(false);
    return p;
}

void AddUi(Engine& e, GameManagerValet& valet) {
    Object* canvas = engine::AddCanvas(e);
    valet.CurrentScoreText = &AddLabel(e, "CurrentScoreText", canvas, "0", {0, 760}, 150.0f);
    engine::RectOf(AddLabel(e, "BestLabel", canvas, "BEST", {380, 860}, 40.0f)).SetSize({260, 64});
    valet.BestScoreText = &AddLabel(e, "BestScoreText", canvas, "0", {380, 800}, 64.0f);
    engine::RectOf(*valet.BestScoreText).SetSize({260, 100});
    valet.touchToMoveTextObj = &AddLabel(e, "TouchToMove", canvas, "Touch to move", {0, -680}, 72.0f).GetObject();
    valet.GameOverPanel = AddGameOverPanel(e, canvas, valet);
    // Runs on unscaled time, so the flash plays at full speed even if game time is slowed or
    // stopped. It stays hidden until switched on, while the start fade below is left active and
    // follows game time.
    valet.GameOverEffectPanel = AddFadingCover(e, "GameOverEffectPanel", canvas, kWhite, 0.45f,
                                               engine::Animator::UpdateMode::UnscaledTime);
    valet.GameOverEffectPanel->SetActive(false);
    valet.StartFadeInObj = AddFadingCover(e, "StartFadeIn", canvas, {0, 0, 0, 1}, GameManagerValet::kFadeInSeconds,
                                          engine::Animator::UpdateMode::GameTime);
}

}  // namespace

// The order matters: the physics world comes before the piece's body, the piece before the camera
// and the placer get their handles to it, and the manager before the UI, which fills in its text
// and panel fields.
void BuildGameScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    engine::PhysicsWorld2D::Ensure(e);

    // The camera first: the manager measures the view when it is made.
    engine::Camera& camera = engine::AddMainCamera(e, kInk);
    // A half height of 14 gives a view 28 units tall, and 28 * 9 / 16 = 15.75 wide on a 9:16
    // screen, the width the obstacle table is laid out for.
    camera.orthographicSize = kCameraSize;
    Object* cameraObject = &camera.GetObject();
    auto* follow = cameraObject->AddComponent<FollowPlayer>();
    follow->yOffset = kCameraLead;
    // Starts at the same lead that the follower is given, measured from the piece's starting
    // height of 0.
    cameraObject->transform.localPosition = {0.0f, static_cast<float>(kCameraLead), -10.0f};
    cameraObject->AddComponent<CameraShake>();

    // Player finds this object by name and expects both GameManagerValet and DisplayManager on it.
    // Under another name nothing scores and the piece does not swing.
    Object* managerObject = e.CreateObject("GameManagerValet");
    auto* valet = managerObject->AddComponent<GameManagerValet>();
    managerObject->AddComponent<DisplayManager>();

    Object* piece = AddPiece(e);
    follow->PlayerObj = piece;

    auto* placer = e.CreateObject("ObstacleManager")->AddComponent<ObstacleManager>();
    placer->PlyerObj = piece;
    // Draws the group pictures now, while the scene is built, and not when a group appears during
    // play.
    placer->Obstacles = GroupTemplates();

    AddUi(e, *valet);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kGameScene, BuildGameScene); }

}  // namespace obstacle
