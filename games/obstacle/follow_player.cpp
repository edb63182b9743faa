/*
 * Eases the carrying object towards a point relative to the player after each frame's updates, and
 * stays put while there is no player.
 */
#include "games/obstacle/follow_player.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/smooth_damp.h"

namespace obstacle {

void FollowPlayer::OnAfterFrame() {
    const engine::Object* player = PlayerObj.Get();
    if (!player) return;
    glm::vec3 target = player->transform.TransformPoint({0.0f, static_cast<float>(yOffset), -10.0f});
    target.x = 0.0f;
    engine::Transform& transform = GetTransform();
    glm::vec3 next = engine::SmoothDamp(transform.Position(), target, velocity, smoothTime, GetEngine().time.DeltaTime());
    // Zeroing the target alone would let an off-centre start slide to the middle over several
    // frames.
    next.x = 0.0f;
    transform.SetPosition(next);
}

}  // namespace obstacle
