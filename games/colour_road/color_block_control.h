// The colour blocks that stand on every branch: each shows one of two three-face colour
// schemes. ColorBlockControl places, colours and sizes them and keeps idle ones in a pool.
// Relies on face-colour materials ("_TopColor", "_LeftColor", "_FrontColor").
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"

namespace engine {
class Material;
}

namespace colour_road {

class BlockUnit : public engine::Component {
public:
    engine::Color top1{1.0f}, left1{1.0f}, front1{1.0f};
    engine::Color top2{1.0f}, left2{1.0f}, front2{1.0f};
    // The block's own material (no other block shares it).
    std::shared_ptr<engine::Material> mat;

    void SetColor(bool isType1);
};

class ColorBlockControl : public engine::Component {
public:
    static constexpr float kRaisedY = 2.4f;
    static constexpr float kHiddenY = -3.0f;

    // Builds a block: an object with a BlockUnit.
    engine::Template blockTemplate;
    float tall = 0.8f;   // height
    float width = 0.5f;  // extent along the road
    float size = 1.2f;   // extent across the road

    // A pooled or new block at `pos` (x, z), raised or hidden, with the scheme of `isType1`;
    // `isLeft`: laid along X.
    BlockUnit* GetBlock(glm::vec3 pos, bool isType1, bool isLeft, bool isUp);
    // The newest pooled block, or a new one.
    BlockUnit* GetBlock();
    void SetBlock(BlockUnit& unit);
    size_t PooledCount() const { return listBlock.size(); }

private:
    std::vector<engine::Handle<BlockUnit>> listBlock;
};

}  // namespace colour_road
