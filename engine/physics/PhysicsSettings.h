#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

// The game's physics settings: which of the 32 layers collide with which (all with all by
// default; the table is symmetric), the 2D gravity the simulation uses and a separate 3D gravity
// setting that game formulas read. Reached through PhysicsWorld::Settings(); changes take effect
// from the next physics step.
class PhysicsSettings {
public:
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
    static constexpr Vector3 kDefaultGravity3D{0.0f, -9.81f, 0.0f};

    PhysicsSettings();

    Vector2 Gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity) { gravity_ = gravity; }
    Vector3 Gravity3D() const { return gravity3D_; }
    void SetGravity3D(Vector3 gravity) { gravity3D_ = gravity; }

    // Whether objects on layers a and b collide (false for a number outside 0..31).
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that `layer` collides with.
    std::uint32_t CollisionMask(int layer) const;
    // Sets the whole row of `layer` (and the matching column, the table being symmetric).
    void SetCollisionMask(int layer, std::uint32_t mask);

    // Grows with every change of the collision table (the physics world refilters then).
    std::uint64_t TableVersion() const { return tableVersion_; }

private:
    std::array<std::uint32_t, LayerMask::kLayerCount> masks_{};
    std::uint64_t tableVersion_ = 0;
    Vector2 gravity_ = kDefaultGravity;
    Vector3 gravity3D_ = kDefaultGravity3D;
};

}  // namespace Engine
