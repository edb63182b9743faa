#include "games/obstacle/obstacle_groups.h"

#include <string>

#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/obstacle/obstacle_art.h"
#include "games/obstacle/obstacle_movement.h"
#include "games/obstacle/obstacle_parent.h"
#include "games/obstacle/player.h"

namespace obstacle {
namespace {

constexpr engine::Color kObstacleColor{0.12f, 0.12f, 0.16f, 1.0f};
constexpr engine::Color kItemColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPi = 3.14159265f;
constexpr float kItemSize = 1.0f;

void AddPart(engine::Engine& e, engine::Object* group, const PartSpec& spec) {
    const bool disc = spec.shape == PartShape::Disc;
    engine::Object* part = e.CreateObject(disc ? "Disc" : "Bar", group);
    part->tag = Player::kObstacleTag;
    part->transform.localPosition = {spec.at.x, spec.at.y, 0.0f};
    part->transform.localScale = disc ? glm::vec3(spec.size.x, spec.size.x, 1.0f) : glm::vec3(spec.size, 1.0f);
    part->transform.SetLocalEulerAngles({0.0f, 0.0f, spec.degrees});
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = disc ? art::Disc() : art::Bar();
    sprite->color = kObstacleColor;
    engine::Collider2D* collider = nullptr;
    if (disc) {
        collider = part->AddComponent<engine::CircleCollider2D>();  // radius 0.5 of one unit, scaled
    } else {
        collider = part->AddComponent<engine::BoxCollider2D>();
    }
    collider->isTrigger = true;

    const Motion& m = spec.motion;
    auto* move = part->AddComponent<ObstacleMovement>();
    move->scaleSizeValue = m.scaleSizeValue;
    move->scaleChangeSpeedX = m.scaleChangeSpeedX;
    move->scaleChangeSpeedY = m.scaleChangeSpeedY;
    move->angleX = m.angleX;
    move->angleY = m.angleY;
    move->rotationSpeed = m.rotationSpeed;
    move->angleForSideMove = m.angleForSideMove;
    move->sideMoveDistance = m.sideMoveDistance;
    move->sideMoveSpeed = m.sideMoveSpeed;
    move->angleForUpDownMove = m.angleForUpDownMove;
    move->upDownMoveDistance = m.upDownMoveDistance;
    move->upDownMoveSpeed = m.upDownMoveSpeed;
}

// The item's root carries its picture; its trigger is a child, as the piece expects.
void AddItem(engine::Engine& e, engine::Object* group, glm::vec2 at) {
    engine::Object* item = e.CreateObject(kItemName, group);
    item->transform.localPosition = {at.x, at.y, 0.0f};
    item->transform.localScale = {kItemSize, kItemSize, 1.0f};
    auto* sprite = item->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = art::Diamond();
    sprite->color = kItemColor;
    engine::Object* trigger = e.CreateObject(kItemTriggerName, item);
    trigger->tag = Player::kItemTag;
    auto* zone = trigger->AddComponent<engine::CircleCollider2D>();
    zone->radius = 0.6f;  // a little beyond the picture: brushing an item takes it
    zone->isTrigger = true;
}

}  // namespace

const std::vector<GroupSpec>& GroupSpecs() {
    // Heights are above the group's root; the view is about 15.75 units wide and the piece
    // swings across 14.2 of them.
    static const std::vector<GroupSpec> specs{
        {"PulsingDiscs",
         {
             {PartShape::Disc, {-5.0f, 26.0f}, {3.0f, 0.0f}, 0.0f, {.scaleSizeValue = 1.8f, .scaleChangeSpeedX = 2.5f, .scaleChangeSpeedY = 2.5f}},
             {PartShape::Disc, {0.0f, 26.0f}, {3.0f, 0.0f}, 0.0f,
              {.scaleSizeValue = 1.8f, .scaleChangeSpeedX = 2.5f, .scaleChangeSpeedY = 2.5f, .angleX = 2.1f, .angleY = 2.1f}},
             {PartShape::Disc, {5.0f, 26.0f}, {3.0f, 0.0f}, 0.0f,
              {.scaleSizeValue = 1.8f, .scaleChangeSpeedX = 2.5f, .scaleChangeSpeedY = 2.5f, .angleX = 4.2f, .angleY = 4.2f}},
         },
         {0.0f, 40.0f}},
        {"SpinningBars",
         {
             {PartShape::Bar, {-3.5f, 20.0f}, {7.0f, 0.7f}, 0.0f, {.rotationSpeed = 90.0f}},
             {PartShape::Bar, {3.5f, 34.0f}, {7.0f, 0.7f}, 90.0f, {.rotationSpeed = -120.0f}},
         },
         {0.0f, 27.0f}},
        {"SlidingBlocks",
         {
             {PartShape::Bar, {0.0f, 18.0f}, {4.0f, 1.2f}, 0.0f, {.sideMoveDistance = 5.0f, .sideMoveSpeed = 1.6f}},
             {PartShape::Bar, {0.0f, 30.0f}, {4.0f, 1.2f}, 0.0f,
              {.angleForSideMove = kPi, .sideMoveDistance = 5.0f, .sideMoveSpeed = 1.6f}},
             {PartShape::Bar, {0.0f, 42.0f}, {4.0f, 1.2f}, 0.0f, {.sideMoveDistance = 5.0f, .sideMoveSpeed = 2.2f}},
         },
         {-5.0f, 36.0f}},
        {"UpDownGate",
         {
             {PartShape::Bar, {-5.375f, 26.0f}, {7.25f, 1.2f}, 0.0f, {.upDownMoveDistance = 5.0f, .upDownMoveSpeed = 1.4f}},
             {PartShape::Bar, {5.375f, 26.0f}, {7.25f, 1.2f}, 0.0f, {.upDownMoveDistance = 5.0f, .upDownMoveSpeed = 1.4f}},
         },
         {0.0f, 44.0f}},
        {"Windmill",
         {
             {PartShape::Bar, {0.0f, 28.0f}, {8.0f, 0.7f}, 0.0f, {.rotationSpeed = 70.0f}},
             {PartShape::Bar, {0.0f, 28.0f}, {8.0f, 0.7f}, 90.0f, {.rotationSpeed = 70.0f}},
         },
         {6.5f, 28.0f}},
    };
    return specs;
}

engine::Template GroupTemplate(const GroupSpec& spec) {
    return [&spec](engine::Engine& e) {
        engine::Object* group = e.CreateObject(std::string("Obstacles_") + spec.name);
        group->AddComponent<ObstacleParent>();
        for (const PartSpec& part : spec.parts) AddPart(e, group, part);
        AddItem(e, group, spec.item);
        return group;
    };
}

std::vector<engine::Template> GroupTemplates() {
    std::vector<engine::Template> templates;
    for (const GroupSpec& spec : GroupSpecs()) templates.push_back(GroupTemplate(spec));
    return templates;
}

}  // namespace obstacle
