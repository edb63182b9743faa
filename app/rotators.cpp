/*
 * Turns each object by its rate times the frame's DeltaTime, so the angle covered per second does
 * not depend on the frame rate.
 */
#include "app/rotators.h"

#include "engine/core/engine.h"

namespace app {

void Rot4::OnFrame() { GetTransform().Rotate({0.0f, 0.0f, 90.0f * GetEngine().time.DeltaTime()}); }

void Rotate::OnFrame() {
    if (!interactable) return;
    GetTransform().Rotate(direction * speed * GetEngine().time.DeltaTime());
}

void RotateY::OnEnabled() {
    if (randomDirect) rotateRight = GetEngine().random.Value() > 0.5f ? -1 : 1;
}

void RotateY::OnFrame() {
    // With speed 30, rotateRight 1 and a frame of 0.5 s, this gives -15 degrees.
    const float degrees = -(GetEngine().time.DeltaTime() * speed * static_cast<float>(rotateRight));
    GetTransform().Rotate({0.0f, degrees, 0.0f});
}

}  // namespace app
