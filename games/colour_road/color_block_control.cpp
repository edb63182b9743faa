/*
 * Serves blocks from the pool first and from the template second; the placing `GetBlock` then sets
 * position, colours and scale anew, so a reused block keeps nothing of its last use there.
 */
#include "games/colour_road/color_block_control.h"

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "games/colour_road/pool.h"

namespace colour_road {

void BlockUnit::SetColor(bool isType1) {
    if (!mat) return;
    mat->SetColor("_TopColor", isType1 ? top1 : top2);
    mat->SetColor("_FrontColor", isType1 ? front1 : front2);
    mat->SetColor("_LeftColor", isType1 ? left1 : left2);
}

BlockUnit* ColorBlockControl::GetBlock() {
    if (BlockUnit* pooled = TakeFromPool<BlockUnit>(listBlock, PoolEnd::Newest)) return pooled;
    return MakeFromTemplate<BlockUnit>(GetEngine(), blockTemplate, "ColorBlockControl");
}

BlockUnit* ColorBlockControl::GetBlock(glm::vec3 pos, bool isType1, bool isLeft, bool isUp) {
    BlockUnit* unit = GetBlock();
    if (!unit) return nullptr;
    engine::Transform& t = unit->GetTransform();
    t.SetPosition({pos.x, isUp ? kRaisedY : kHiddenY, pos.z});
    unit->SetColor(isType1);
    // With the default sizes, `isLeft` gives 0.5 along X and 1.2 along Z; otherwise the two swap.
    t.localScale = isLeft ? glm::vec3(width, tall, size) : glm::vec3(size, tall, width);
    return unit;
}

void ColorBlockControl::SetBlock(BlockUnit& unit) { listBlock.emplace_back(&unit); }

}  // namespace colour_road
