// Index: templates (ball, target, bursts); the playfield; the long-lived objects; the UI; the scene.
#include "games/ball/ball_scene.h"

#include <string>

#include "app/deployment_config.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/ball/ball_art.h"
#include "games/ball/ball_controller.h"
#include "games/ball/ball_sounds.h"
#include "games/ball/game_manager.h"
#include "games/ball/playfield.h"
#include "games/ball/template_lib/app_info.h"
#include "games/ball/template_lib/score_manager.h"
#include "games/ball/template_lib/sound_manager.h"
#include "games/ball/template_lib/utilities.h"
#include "games/ball/ui_manager.h"

namespace ball {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;
namespace pf = playfield;

// Doubles as the default label colour and as the opaque start of the burst fade, so changing it
// alters more than the text.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.10f, 0.10f, 0.14f, 1};
// Shared by the target, its countdown ring and the menu title. GameManager::EndRun copies the
// target's colour into its burst, so a change here reaches that effect too.
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1};
// The playfield colours drawn from at the start and at every difficulty step.
const std::vector<Color> kPlayfieldColours{
    {0.30f, 0.80f, 0.85f, 1}, {0.70f, 0.45f, 0.95f, 1}, {0.40f, 0.60f, 1.00f, 1},
    {1.00f, 0.62f, 0.30f, 1}, {1.00f, 0.45f, 0.65f, 1}, {0.45f, 0.90f, 0.45f, 1},
};

// --- templates ------------------------------------------------------------------------------

engine::Template BallTemplate() {
    // The sprite is made once, when the template is built, and every ball created from it shares
    // that sprite. The body of the lambda runs anew for each ball.
    return [sprite = art::Ball()](Engine& e) {
        Object* o = e.CreateObject("Ball");
        o->tag = "Ball";
        auto* picture = o->AddComponent<engine::SpriteRenderer>();
        picture->sprite = sprite;
        picture->color = {0.92f, 0.94f, 1.0f, 1};
        // Drawn over the target (5) and the flippers (8), and under the bursts (20), so a ball
        // stays visible wherever it rolls.
        picture->sortingOrder = 10;
        auto* body = o->AddComponent<engine::Body2D>();
        // Continuous collision for a small, fast body: without it a ball could pass through the
        // thin edge colliders or a swinging flipper between two physics steps.
        body->SetBullet(true);
        auto* disc = o->AddComponent<engine::CircleCollider2D>();
        disc->radius = pf::kBallRadius;
        disc->bounciness = 0.35f;
        disc->friction = 0.1f;
        // The controller gets its renderer here, while both are at hand, so it need not search its
        // own object for it.
        o->AddComponent<BallController>()->spriteRenderer = picture;
        return o;
    };
}

// Builds the pickup that GameManager::PlaceTarget creates at the chosen point. It has no body of
// its own, so it stays where it is placed.
engine::Template TargetTemplate() {
    return [sprite = art::Target()](Engine& e) {
        Object* o = e.CreateObject("Target");
        o->tag = "Gold";
        auto* picture = o->AddComponent<engine::SpriteRenderer>();
        picture->sprite = sprite;
        // Read back by GameManager::EndRun, which tints the closing burst with whatever colour the
        // target has at that moment.
        picture->color = kGold;
        picture->sortingOrder = 5;
        auto* disc = o->AddComponent<engine::CircleCollider2D>();
        disc->radius = pf::kTargetRadius;
        // A trigger reports the ball's entry without pushing it, so the ball keeps its path and
        // speed through the target.
        disc->isTrigger = true;
        return o;
    };
}

// Makes a one-shot particle effect; count, speed and size are what tell the bursts apart. The
// lambda keeps the pointer `name`, not a copy of the text, so pass a string literal or something
// that outlives the template.
engine::Template BurstTemplate(const char* name, int count, float speed, float size) {
    return [=, spark = art::Spark()](Engine& e) {
        Object* o = e.CreateObject(name);
        auto* fx = o->AddComponent<engine::ParticleEmitter>();
        // No steady stream: with a rate of zero and no looping, the particles come from the single
        // burst of `count`.
        fx->emissionRate = 0.0f;
        fx->burstCount = count;
        fx->looping = false;
        fx->duration = 1.0f;
        // Shorter than the 1 second after which GameManager::Burst destroys the object, so the
        // particles have faded before it goes. Raise both together, or the effect is cut off.
        fx->startLifetime = 0.8f;
        fx->startSpeed = speed;
        fx->startSize = size;
        fx->spreadDegrees = 180.0f;
        fx->gravity = {0.0f, -4.0f, 0.0f};
        fx->endSizeScale = 0.2f;
        // Fades from opaque to clear. The tint is not set here: GameManager::Burst writes
        // startColor on each instance, so one template serves many colours.
        fx->colorOverLifetime = {kWhite, {1, 1, 1, 0}};
        fx->texture = spark;
        fx->sortingOrder = 20;
        return o;
    };
}

// --- the playfield --------------------------------------------------------------------------

constexpr float kFlipperReturnSpeed = 900.0f;  // degrees per second
constexpr float kFlipperReturnTorque = 8.0f;   // N·m, well under the held torque

// Creates an object with a sprite and no collider; callers add physics to the returned object. The
// position is local, so with a parent it counts from the parent.
Object* AddPicture(Engine& e, const std::string& name, glm::vec2 at, std::shared_ptr<engine::Sprite> sprite, int order,
                   Object* parent = nullptr) {
    Object* o = e.CreateObject(name, parent);
    o->transform.localPosition = {at.x, at.y, 0.0f};
    auto* picture = o->AddComponent<engine::SpriteRenderer>();
    picture->sprite = std::move(sprite);
    picture->sortingOrder = order;
    return o;
}

// Gives walls and guides the same surface, so the ball rebounds alike from both. The points are in
// the object's local space.
void AddEdge(Object& o, std::vector<glm::vec2> points) {
    auto* edge = o.AddComponent<engine::EdgeCollider2D>();
    edge->points = std::move(points);
    edge->bounciness = 0.3f;
    edge->friction = 0.1f;
}

// A flipper on a hinge at `pivot`, pointing inwards and resting down; it swings up by the
// hinge's range.
Object* AddFlipper(Engine& e, const char* name, glm::vec2 pivot, bool right) {
    // Mirrors everything that follows: 1 for the left flipper, which points to the right, and -1
    // for the right one. Rotation, tip position and motor direction are multiplied by it.
    const float side = right ? -1.0f : 1.0f;
    Object* o = AddPicture(e, name, pivot, art::Flipper(right), 8);
    // The left flipper rests turned by minus kFlipperRestDegrees and the right one by plus that
    // amount, so both tips hang down towards the middle.
    o->transform.SetLocalEulerAngles({0.0f, 0.0f, side * -pf::kFlipperRestDegrees});
    auto* body = o->AddComponent<engine::Body2D>();
    // The flipper moves fast at its tip, so it gets continuous collision like the ball; otherwise
    // a quick stroke could skip past a ball resting on it.
    body->SetBullet(true);
    body->SetAngularDamping(0.5f);
    auto* shape = o->AddComponent<engine::PolygonCollider2D>();
    const float r = pf::kFlipperWidth / 2, tip = pf::kFlipperLength * side;
    // A tapered quadrilateral that starts half a width behind the pivot and narrows to 40% of the
    // full width at the tip. For a width of 1, r is 0.5 and the tip reaches from -0.2 to 0.2.
    shape->points = {{-r * side, -r}, {tip, -r * 0.4f}, {tip, r * 0.4f}, {-r * side, r}};
    shape->density = 4.0f;
    shape->friction = 0.2f;
    auto* hinge = o->AddComponent<engine::HingeJoint2D>();
    // The hinge sits at the object's own origin, which AddPicture put at `pivot`, so the flipper
    // turns about that point and not about its middle.
    hinge->anchor = {0.0f, 0.0f};
    if (right) {
        // Zero is the resting pose, so the flipper cannot drop below it. The right flipper rises
        // by turning in the negative direction, the left one in the positive; GameManager::OnFrame
        // uses the same signs for its torque.
        hinge->SetLimits(true, -pf::kFlipperSwingDegrees, 0.0f);
    } else {
        hinge->SetLimits(true, 0.0f, pf::kFlipperSwingDegrees);
    }
    // A weak motor brings it back down once let go; the held torque overcomes it.
    hinge->SetMotor(true, side * -kFlipperReturnSpeed, kFlipperReturnTorque);
    return o;
}

// Builds the static scenery and hands each piece GameManager needs to its handles. Its
// OnFirstFrame fetches renderers and flipper bodies through them, so a piece left out here is
// neither tinted nor moved.
void AddPlayfield(Engine& e, GameManager& game) {
    game.background = AddPicture(e, "Background", {0, 0}, art::Background(), -20);
    // Pushed away from the camera, which stands at z = -10, and so behind the rest of the
    // playfield at z = 0.
    game.background->transform.localPosition.z = 5.0f;
    Object* walls = AddPicture(e, "UShape", {0, 0}, art::Walls(), 0);
    AddEdge(*walls, pf::WallLine());
    // The peg has a collider and no sprite of its own. As a child of the walls it moves with them.
    Object* peg = e.CreateObject("Peg", walls);
    peg->transform.localPosition = {pf::kPeg.x, pf::kPeg.y, 0.0f};
    auto* pegShape = peg->AddComponent<engine::CircleCollider2D>();
    pegShape->radius = pf::kPegRadius;
    pegShape->bounciness = 0.3f;
    game.ushape = walls;
    Object* fence = AddPicture(e, "Fence", {0, 0}, art::Fence(), 1);
    // The guides are colliders only, hung under the fence object, which carries the picture. Each
    // is a single straight segment between its two points.
    for (const auto& [guideName, guide] : {std::pair{"LeftGuide", pf::LeftGuide()}, std::pair{"RightGuide", pf::RightGuide()}}) {
        Object* g = e.CreateObject(guideName, fence);
        AddEdge(*g, {guide[0], guide[1]});
    }
    game.fence = fence;
    game.leftFlipper = AddFlipper(e, "LeftFlipper", pf::kLeftPivot, false);
    game.rightFlipper = AddFlipper(e, "RightFlipper", pf::kRightPivot, true);

    Object* drain = e.CreateObject("Drain");
    drain->tag = "Dead";
    drain->transform.localPosition = {pf::kDrainCentre.x, pf::kDrainCentre.y, 0.0f};
    // A solid box: unlike the target it is not made a trigger, so a ball reaching it gives a
    // collision contact.
    drain->AddComponent<engine::BoxCollider2D>()->size = pf::kDrainSize;

    // An empty marker. GameManager::CreateBall reads its world position for each new ball, so
    // moving it moves every later start.
    Object* ballPoint = e.CreateObject("BallPoint");
    ballPoint->transform.localPosition = {pf::kBallPoint.x, pf::kBallPoint.y, 0.0f};
    game.ballPoint = ballPoint;

    Object* obstacles = e.CreateObject("Obstacles");
    // Child order matters: GameManager::CheckAndUpdateValue switches the children on by index, so
    // bumpers appear in the order of kObstacles. Any other child added under this parent would
    // take a turn as well.
    for (size_t i = 0; i < pf::kObstacles.size(); ++i) {
        const pf::Obstacle& bumper = pf::kObstacles[i];
        Object* o = AddPicture(e, "Obstacle" + std::to_string(i), bumper.centre, art::Bumper(bumper.radius), 4, obstacles);
        auto* disc = o->AddComponent<engine::CircleCollider2D>();
        disc->radius = bumper.radius;
        // Much livelier than the walls and the peg at 0.3, so a bumper kicks the ball back into
        // play.
        disc->bounciness = 0.8f;
        // All bumpers start hidden; each difficulty step reveals one more.
        o->SetActive(false);
    }
    game.obstacleManager = obstacles;
}

// --- the long-lived objects -----------------------------------------------------------------
// Every load of the scene brings them; the copies after the first remove themselves.

std::string Configured(const Engine& e, const std::string& field, const std::string& fallback) {
    // Without a deployment configuration the fallback is returned unchanged, so the game also runs
    // unconfigured. The key is built from the prefix: "APP_NAME" is looked up as
    // "links.ballGame.APP_NAME".
    const auto* config = e.GetSubsystem<app::DeploymentConfig>();
    return config ? config->GetString("links.ballGame." + field, fallback) : fallback;
}

void AddLongLivedObjects(Engine& e) {
    e.CreateObject("ScoreManager")->AddComponent<Tavmo::ScoreManager>();

    Object* soundObject = e.CreateObject("SoundManager");
    auto* source = soundObject->AddComponent<engine::AudioSource>();
    auto* sounds = soundObject->AddComponent<Tavmo::SoundManager>();
    // The player needs its source, and each sound its clip. The clips are synthesised here, during
    // the scene build, so none has to be made during play.
    sounds->audioSource = source;
    sounds->clickButton.clip = sounds::Click();
    sounds->flipping.clip = sounds::Flip();
    sounds->hitGold.clip = sounds::HitGold();
    sounds->eploring.clip = sounds::Explode();
    sounds->gameOver.clip = sounds::GameOver();
    sounds->tick.clip = sounds::Tick();
    sounds->rewarded.clip = sounds::Rewarded();

    auto* info = e.CreateObject("AppInfo")->AddComponent<AppInfo>();
    struct Field {
        const char* key;
        std::string AppInfo::*value;
    };
    // Pairs each configuration key with the AppInfo member it fills. A new configurable link needs
    // a row here, or it keeps its built-in value.
    static constexpr Field kFields[] = {
        {"APP_NAME", &AppInfo::APP_NAME}, {"APPSTORE_ID", &AppInfo::APPSTORE_ID}, {"BUNDLE_ID", &AppInfo::BUNDLE_ID},
        {"APPSTORE_LINK", &AppInfo::APPSTORE_LINK}, {"PLAYSTORE_LINK", &AppInfo::PLAYSTORE_LINK},
        {"APPSTORE_HOMEPAGE", &AppInfo::APPSTORE_HOMEPAGE}, {"PLAYSTORE_HOMEPAGE", &AppInfo::PLAYSTORE_HOMEPAGE},
        {"FACEBOOK_ID", &AppInfo::FACEBOOK_ID}, {"TWITTER_NAME", &AppInfo::TWITTER_NAME},
        {"SUPPORT_EMAIL", &AppInfo::SUPPORT_EMAIL}, {"FACEBOOK_LINK", &AppInfo::FACEBOOK_LINK},
        {"TWITTER_LINK", &AppInfo::TWITTER_LINK},
    };
    // The member's present value is passed as its own fallback, so a key missing from the
    // configuration leaves the default in place.
    for (const Field& f : kFields) info->*f.value = Configured(e, f.key, info->*f.value);
}

// --- UI -------------------------------------------------------------------------------------

engine::UiText& AddLabel(Engine& e, const std::string& name, Object* parent, const std::string& text, glm::vec2 at,
                         float fontSize, Color color = kWhite) {
    // The box is 800 wide and 1.6 times the font size high, for example 240 for the score at 150.
    // Callers that put labels side by side narrow it afterwards.
    engine::UiText& label = engine::AddText(e, name, parent, text, {.fontSize = fontSize, .color = color, .bold = true});
    engine::RectOf(label).SetPosition(at).SetSize({800.0f, fontSize * 1.6f});
    return label;
}

// Returns the button's object and not its rectangle, because callers such as the sound buttons
// keep the object to show or hide it.
Object* AddPanelButton(Engine& e, const std::string& name, Object* parent, const std::string& label, glm::vec2 at,
                       glm::vec2 size, Color color, std::function<void()> onClick) {
    engine::UiRect& rect = engine::AddButton(e, name, parent, label, color, std::move(onClick),
                                             {.fontSize = 54.0f, .color = kWhite, .bold = true});
    rect.SetPosition(at).SetSize(size);
    return &rect.GetObject();
}

// Lays out one hidden countdown ring per possible target position. GameManager turns a ring's
// centre back into world space to place the target, so the rings decide where targets appear.
void AddTargetPoints(Engine& e, Object* canvas, GameManager& game) {
    engine::UiRect& points = engine::AddRect(e, "TargetPoints", canvas).Stretch();
    const auto ring = art::Ring();
    // The ring is 3.8 radii across, or 1.9 times the target's diameter, which leaves a gap around
    // the target. The last factor turns world units into canvas pixels.
    const float size = pf::kTargetRadius * 3.8f * pf::kCanvasPixelsPerUnit;
    for (size_t i = 0; i < pf::kTargetPoints.size(); ++i) {
        // Children of this parent must be target points and nothing else:
        // GameManager::PickTargetPoint counts them and draws one by index.
        engine::UiRect& rect = engine::AddRect(e, "TargetPoint" + std::to_string(i), &points.GetObject())
                                   .SetPosition(pf::kTargetPoints[i] * pf::kCanvasPixelsPerUnit)
                                   .SetSize({size, size});
        // The filling image has to sit on the point itself, since GameManager::Countdown looks it
        // up there and writes its fillAmount. The faint track therefore goes on a child.
        auto* image = rect.GetObject().AddComponent<engine::UiImage>();
        image->sprite = ring;
        image->color = kGold;
        image->raycastTarget = false;
        image->fillMethod = engine::UiImage::FillMethod::Radial360;
        image->fillOrigin = engine::UiImage::FillOrigin::Top;
        image->fillAmount = 0.0f;
        // The whole ring, faint, so the filled part reads as a share of it.
        engine::UiRect& track = engine::AddRect(e, "Track", &rect.GetObject()).Stretch();
        auto* trackImage = track.GetObject().AddComponent<engine::UiImage>();
        trackImage->sprite = ring;
        trackImage->color = {1, 1, 1, 0.22f};
        trackImage->raycastTarget = false;
        // Hidden until GameManager::PlaceTarget switches it on; one ring shows at a time.
        rect.GetObject().SetActive(false);
    }
    game.targetPointManager = &points.GetObject();
}

// Builds the canvas in the order rings, score, panel, and connects the UIManager to the parts it
// drives. The panel comes last so that it covers the play display when shown.
void AddUi(Engine& e, GameManager& game) {
    Object* canvas = engine::AddCanvas(e);
    AddTargetPoints(e, canvas, game);
    auto* ui = e.CreateObject("UIManager")->AddComponent<UIManager>();
    ui->gameManager = &game;

    engine::UiText& score = AddLabel(e, "Score", canvas, "0", {0, 800}, 150.0f);
    score.raycastTarget = false;
    auto* pulse = score.GetObject().AddComponent<engine::Animator>();
    // A still state at normal size, giving the animator somewhere to rest between pulses.
    pulse->AddState("Idle", engine::AnimationClip(0.0f).Scale("", {{0.0f, {1, 1, 1}}}));
    // Grows to 1.35 times in the first 0.1 seconds and shrinks back over the next 0.2. It ends at
    // exactly 1, so repeated pulses leave no lasting change of size.
    pulse->AddState("NewScore", engine::AnimationClip(0.3f).Scale("", {{0.0f, {1, 1, 1}}, {0.1f, {1.35f, 1.35f, 1}}, {0.3f, {1, 1, 1}}}));
    ui->score = &score;
    ui->scoreAnimator = pulse;

    engine::Handle<UIManager> u(ui);
    // Turns a UIManager method into a click handler that runs the method first and then plays the
    // button sound. Both objects are looked up at the moment of the click, and a missing one is
    // skipped, so a late click cannot reach a destroyed manager.
    auto call = [u](void (UIManager::*op)()) {
        return [u, op] {
            if (UIManager* m = u.Get()) (m->*op)();
            if (Tavmo::Utilities* utilities = Tavmo::Utilities::Instance.Get()) utilities->PlayButtonSound();
        };
    };
    engine::UiRect& panel = engine::AddPanel(e, "Buttons", canvas, {0, 0, 0, 0.45f}).Stretch();
    Object* p = &panel.GetObject();
    engine::RectOf(AddLabel(e, "Title", p, "Flipper Gold", {0, 580}, 120.0f, kGold)).SetSize({1000, 190});
    AddLabel(e, "Hint", p, "Hold left or right to flip", {0, 430}, 50.0f);
    // Narrowed to 380 so the two columns stay apart: centred on -220 and 220 they span -410 to -30
    // and 30 to 410, while the default width of 800 would overlap.
    engine::RectOf(AddLabel(e, "ScoreLabel", p, "Score", {-220, 300}, 50.0f)).SetSize({380, 80});
    engine::RectOf(AddLabel(e, "BestLabel", p, "Best", {220, 300}, 50.0f)).SetSize({380, 80});
    ui->scoreInScoreBg = &AddLabel(e, "ScoreInScoreBg", p, "0", {-220, 200}, 110.0f);
    ui->bestScore = &AddLabel(e, "BestScore", p, "0", {220, 200}, 110.0f);
    engine::RectOf(*ui->scoreInScoreBg).SetSize({380, 150});
    engine::RectOf(*ui->bestScore).SetSize({380, 150});
    AddPanelButton(e, "PlayButton", p, "Play", {0, 0}, {560, 160}, {0.20f, 0.70f, 0.40f, 1}, call(&UIManager::HandlePlayButton));
    // This button and the next share one rectangle and one action. UIManager receives both objects
    // so it can show the one that fits the current sound state.
    ui->muteBtn = AddPanelButton(e, "MuteButton", p, "Sound: off", {-200, -190}, {360, 130}, {0.45f, 0.45f, 0.50f, 1},
                                 call(&UIManager::ToggleSound));
    ui->unMuteBtn = AddPanelButton(e, "UnMuteButton", p, "Sound: on", {-200, -190}, {360, 130}, {0.25f, 0.50f, 0.85f, 1},
                                   call(&UIManager::ToggleSound));
    AddPanelButton(e, "RateButton", p, "Rate", {200, -190}, {360, 130}, {0.95f, 0.60f, 0.15f, 1}, call(&UIManager::RateApp));
    AddPanelButton(e, "FacebookButton", p, "Page", {-200, -350}, {360, 130}, {0.25f, 0.35f, 0.70f, 1},
                   call(&UIManager::OpenFacebookPage));
    AddPanelButton(e, "TwitterButton", p, "News", {200, -350}, {360, 130}, {0.20f, 0.60f, 0.90f, 1},
                   call(&UIManager::OpenTwitterPage));
    Engine* engine = &e;
    // Goes straight to the engine and not through `call`, so it needs no UIManager and plays no
    // button sound. The captured pointer requires the engine to outlive the button.
    AddPanelButton(e, "HomeButton", p, "Home", {0, -530}, {360, 120}, {0.35f, 0.35f, 0.40f, 1},
                   [engine] { engine->scenes.Load(UIManager::kHubScene); });
    ui->buttons = p;
}

}  // namespace

// Builds the whole scene in one pass. The physics world comes first because bodies and joints
// follow, and GameManager exists before the playfield and UI, which store their objects in it.
void BuildGameScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    engine::PhysicsWorld2D::Ensure(e);
    AddLongLivedObjects(e);
    // Created outside AddLongLivedObjects; the button handlers find it through its Instance when
    // clicked.
    e.CreateObject("Utilities")->AddComponent<Tavmo::Utilities>();

    engine::Camera& camera = engine::AddMainCamera(e, kInk);
    camera.orthographicSize = pf::kCameraSize;
    // The playfield lies at z = 0, ten units in front. GameManager::PlaceTarget derives its depth
    // from this z, so the camera must stay on the negative side.
    camera.GetObject().transform.localPosition = {0.0f, 0.0f, -10.0f};

    Object* controller = e.CreateObject("GameController");
    // Balls find their GameManager through this tag, so it must match what BallController looks
    // for.
    controller->tag = "GameController";
    auto* game = controller->AddComponent<GameManager>();
    game->ballTemplate = BallTemplate();
    game->targetTemplate = TargetTemplate();
    game->die = BurstTemplate("Die", 24, 3.0f, 0.18f);
    game->hitGold = BurstTemplate("HitGold", 30, 3.5f, 0.2f);
    // An empty list would be accepted: GameManager::TintRandomly then leaves the sprites in their
    // own colours.
    game->backgroundColor = kPlayfieldColours;
    game->torqueForce = kTorqueForce;
    AddPlayfield(e, *game);
    AddUi(e, *game);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kGameScene, BuildGameScene); }

}  // namespace ball
