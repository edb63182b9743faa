/*
 * Polls the piece's height in a coroutine and destroys the group once it is far enough below; a
 * missing player counts as not passed, so the watch goes on.
 */
#include "games/obstacle/obstacle_parent.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace obstacle {

bool ObstacleParent::Passed() const {
    const engine::Object* player = GetEngine().Find(kPlayerName);
    return player && player->transform.Position().y - GetTransform().Position().y > kPassedBy;
}

engine::Sequence ObstacleParent::WatchThePiece() {
    while (!Passed()) co_await engine::WaitSeconds(kCheckSeconds);
    // Destroys this sequence's own object, so it must stay the last step.
    GetEngine().Destroy(&GetObject());
}

}  // namespace obstacle
