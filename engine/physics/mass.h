// Private to the physics module: the mass rule shared by bodies and colliders.
#pragma once

class b2Body;

namespace engine::physics_detail {

// A dynamic body always has mass: without shapes with density it weighs 1 kg (Box2D would
// leave it at 0, and gravity would not act on it).
void KeepPositiveMass(b2Body& body);

}  // namespace engine::physics_detail
