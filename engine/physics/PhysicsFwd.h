#pragma once

// Forward declarations of the physics module's types, for headers that only name them.

namespace Engine {

class Body2D;
class Collider;
struct Collision;
enum class ForceMode;
class PhysicsWorld;

}  // namespace Engine
