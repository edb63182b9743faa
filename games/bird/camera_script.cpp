/*
 * While the bird lives, copies its x plus a stored offset into the camera's x, leaving y and z as
 * they are.
 */
#include "games/bird/camera_script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "games/bird/bird_script.h"

namespace bird {

float CameraScript::offsetX = 0.0f;

void CameraScript::SetOffsetFromBird(const engine::Engine& engine, float birdX) {
    if (engine::Camera* camera = engine::Camera::Main(engine)) {
        // With the camera at 0 and the bird at -2 the offset is 1, so following puts the camera at
        // -1.
        offsetX = camera->GetTransform().Position().x - birdX - 1.0f;
    }
}

void CameraScript::OnAfterFrame() {
    BirdScript* bird = BirdScript::instance.Get();
    if (!bird || !bird->isAlive) return;
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position.x = bird->GetPositionX() + offsetX;
    transform.SetPosition(position);
}

}  // namespace bird
