/*
 * Builds each obstacle group from a row of a fixed table: a root that holds moving, deadly parts
 * and one item. GroupTemplates walks the table once, gets the pictures and returns one builder per
 * row; a builder, when called, makes the root and passes each part to AddPart and the item to
 * AddItem. The builders keep references into the static table, so its rows must stay where they
 * are. Parts get their transform before their movement component, which takes its rest scale and
 * position from it.
 */
#include "games/obstacle/obstacle_groups.h"

#include <memory>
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
// Serves as a phase: half a turn makes the middle sliding block mirror the lowest one, since sin(x
// + pi) = -sin(x) and both share the speed 1.6.
constexpr float kPi = 3.14159265f;
constexpr float kItemSize = 1.0f;

// Discs scale the one-unit disc to their diameter (pulses scale them further); bars are
// drawn in their own size and keep a scale of 1.
void AddPart(engine::Engine& e, engine::Object* group, const PartLayout& layout, const std::shared_ptr<engine::Sprite>& picture) {
    const bool disc = layout.shape == PartShape::Disc;
    engine::Object* part = e.CreateObject(disc ? "Disc" : "Bar", group);
    // Player compares this tag on contact to end the run, so a part without it would be harmless.
    part->tag = Player::kObstacleTag;
    part->transform.localPosition = {layout.at.x, layout.at.y, 0.0f};
    // A disc reads size.x alone: a diameter of 3 gives scale 3 and a collider radius of 1.5 world
    // units.
    if (disc) part->transform.localScale = {layout.size.x, layout.size.x, 1.0f};
    // The starting turn is kept under the later rotation: the windmill's two bars start at 0 and
    // 90 degrees and both turn at 70 degrees per second, so they stay a rigid cross.
    part->transform.SetLocalEulerAngles({0.0f, 0.0f, layout.degrees});
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = picture;
    sprite->color = kObstacleColor;
    engine::Collider2D* collider = nullptr;
    if (disc) {
        collider = part->AddComponent<engine::CircleCollider2D>();  // radius 0.5 of one unit, scaled
    } else {
        auto* box = part->AddComponent<engine::BoxCollider2D>();
        // The full size goes in here because a bar's scale is 1; scaling the bar as well would
        // apply its size twice.
        box->size = layout.size;
        collider = box;
    }
    // A trigger reports the contact without pushing the piece off its path.
    collider->isTrigger = true;

    ApplyMotion(*part->AddComponent<ObstacleMovement>(), layout.motion);
}

// The item's root carries its picture; its trigger is a child, as the piece expects.
void AddItem(engine::Engine& e, engine::Object* group, glm::vec2 at, const std::shared_ptr<engine::Sprite>& picture) {
    engine::Object* item = e.CreateObject(kItemName, group);
    item->transform.localPosition = {at.x, at.y, 0.0f};
    item->transform.localScale = {kItemSize, kItemSize, 1.0f};
    auto* sprite = item->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = picture;
    sprite->color = kItemColor;
    // Player destroys the parent of the trigger it touches. With the trigger one level below the
    // item, that removes the item and leaves the group; a tagged collider on the item itself would
    // take the whole group away.
    engine::Object* trigger = e.CreateObject(kItemTriggerName, item);
    trigger->tag = Player::kItemTag;
    auto* zone = trigger->AddComponent<engine::CircleCollider2D>();
    zone->radius = 0.6f;  // a little beyond the picture: brushing an item takes it
    zone->isTrigger = true;
}

}  // namespace

// A plain copy, field by field: a setting added to Motion has no effect until it is copied here
// too. Settings a row leaves out are 0, which keeps that motion off.
void ApplyMotion(ObstacleMovement& move, const Motion& m) {
    move.scaleSizeValue = m.scaleSizeValue;
    move.scaleChangeSpeedX = m.scaleChangeSpeedX;
    move.scaleChangeSpeedY = m.scaleChangeSpeedY;
    move.angleX = m.angleX;
    move.angleY = m.angleY;
    move.rotationSpeed = m.rotationSpeed;
    move.angleForSideMove = m.angleForSideMove;
    move.sideMoveDistance = m.sideMoveDistance;
    move.sideMoveSpeed = m.sideMoveSpeed;
    move.angleForUpDownMove = m.angleForUpDownMove;
    move.upDownMoveDistance = m.upDownMoveDistance;
    move.upDownMoveSpeed = m.upDownMoveSpeed;
}

const std::vector<GroupLayout>& GroupLayouts() {
    // Heights are above the group's root; the view is about 15.75 units wide and the piece
    // swings across 14.2 of them.
    static const std::vector<GroupLayout> layouts{
        {"PulsingDiscs",
         {
             {PartShape::Disc, {-5.0f, 26.0f}, {3.0f, 0.0f}, 0.0f,
              {.scaleSizeValue = 1.8f, .scaleChangeSpeedX = 2.5f, .scaleChangeSpeedY = 2.5f}},
             {PartShape::Disc, {0.0f, 26.0f}, {3.0f, 0.0f}, 0.0f,
              {.scaleSizeValue = 1.8f, .scaleChangeSpeedX = 2.5f, .scaleChangeSpeedY = 2.5f, .angleX = 2.1f, .angleY = 2.1f}},
             {PartShape::Disc, {5.0f, 26.0f}, {3.0f, 0.0f}, 0.0f,
              {.scaleSizeValue = 1.8f, .scaleChangeSpeedX = 2.5f, .scaleChangeSpeedY = 2.5f, .angleX = 4.2f, .angleY = 4.2f}},
         }},
        {"SpinningBars",
         {
             {PartShape::Bar, {-3.5f, 20.0f}, {7.0f, 0.7f}, 0.0f, {.rotationSpeed = 90.0f}},
             {PartShape::Bar, {3.5f, 34.0f}, {7.0f, 0.7f}, 90.0f, {.rotationSpeed = -120.0f}},
         }},
        {"SlidingBlocks",
         {
             {PartShape::Bar, {0.0f, 18.0f}, {4.0f, 1.2f}, 0.0f, {.sideMoveDistance = 5.0f, .sideMoveSpeed = 1.6f}},
             {PartShape::Bar, {0.0f, 30.0f}, {4.0f, 1.2f}, 0.0f,
              {.angleForSideMove = kPi, .sideMoveDistance = 5.0f, .sideMoveSpeed = 1.6f}},
             {PartShape::Bar, {0.0f, 42.0f}, {4.0f, 1.2f}, 0.0f, {.sideMoveDistance = 5.0f, .sideMoveSpeed = 2.2f}},
         }},
        {"UpDownGate",
         {
             {PartShape::Bar, {-5.375f, 26.0f}, {7.25f, 1.2f}, 0.0f, {.upDownMoveDistance = 5.0f, .upDownMoveSpeed = 1.4f}},
             {PartShape::Bar, {5.375f, 26.0f}, {7.25f, 1.2f}, 0.0f, {.upDownMoveDistance = 5.0f, .upDownMoveSpeed = 1.4f}},
         }},
        {"Windmill",
         {
             {PartShape::Bar, {0.0f, 28.0f}, {8.0f, 0.7f}, 0.0f, {.rotationSpeed = 70.0f}},
             {PartShape::Bar, {0.0f, 28.0f}, {8.0f, 0.7f}, 90.0f, {.rotationSpeed = 70.0f}},
         }},
    };
    return layouts;
}

std::vector<engine::Template> GroupTemplates() {
    // Pictures are drawn once here, not for each placed group.
    const auto disc = art::Disc();
    const auto diamond = art::Diamond();
    std::vector<engine::Template> templates;
    for (const GroupLayout& layout : GroupLayouts()) {
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        for (const PartLayout& part : layout.parts) {
            // One entry per part in the same order, as the builder pairs pictures[i] with
            // parts[i]. All discs share one picture, since scale sets their size.
            pictures.push_back(part.shape == PartShape::Disc ? disc : art::Bar(part.size));
        }
        // The row can be held by reference because the table is static; the pictures are local to
        // this loop and must be copied into the builder.
        templates.push_back([&layout, pictures, diamond](engine::Engine& e) {
            engine::Object* group = e.CreateObject(std::string("Obstacles_") + layout.name);
            group->AddComponent<ObstacleParent>();
            for (size_t i = 0; i < layout.parts.size(); ++i) AddPart(e, group, layout.parts[i], pictures[i]);
            AddItem(e, group, kItemPosition, diamond);
            return group;
        });
    }
    return templates;
}

}  // namespace obstacle
