/*
 * Keeps the symmetric table of colliding layers, one 32-bit row per layer, with every pair
 * colliding at first. The setters write both the row and the matching column, then raise the table
 * version, which tells the physics world to filter its contacts again. Setters given a layer
 * outside the range log an error and change nothing.
 */
#include "engine/physics/PhysicsSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

static_assert(LayerMask::kLayerCount == SceneObject::kLayerCount);

bool CheckLayer(int layer, const char* operation) {
    if (LayerMask::IsLayer(layer)) {
        return true;
    }
    Log::Error(std::string(operation) + ": a layer must be from 0 to 31; got " + std::to_string(layer),
               "PhysicsSettings");
    return false;
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    masks_.fill(LayerMask::kEverything);
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    // Only a needs a check before the array access; Contains rejects a bad b.
    return LayerMask::IsLayer(a) && LayerMask::Contains(masks_[static_cast<std::size_t>(a)], b);
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (!CheckLayer(a, "SetLayersCollide") || !CheckLayer(b, "SetLayersCollide")) {
        return;
    }
    auto set = [collide](std::uint32_t& row, int layer) {
        row = collide ? (row | LayerMask::FromLayer(layer)) : (row & ~LayerMask::FromLayer(layer));
    };
    set(masks_[static_cast<std::size_t>(a)], b);
    set(masks_[static_cast<std::size_t>(b)], a);
    ++tableVersion_;
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return LayerMask::IsLayer(layer) ? masks_[static_cast<std::size_t>(layer)] : LayerMask::kNothing;
}

void PhysicsSettings::SetCollisionMask(int layer, std::uint32_t mask) {
    if (!CheckLayer(layer, "SetCollisionMask")) {
        return;
    }
    // Writes the column: for layer 3 and a mask holding only layer 5, bit 3 is set in row 5 and
    // cleared in the other rows. The row itself follows below.
    for (int other = 0; other < LayerMask::kLayerCount; ++other) {
        const bool collide = LayerMask::Contains(mask, other);
        auto& row = masks_[static_cast<std::size_t>(other)];
        row = collide ? (row | LayerMask::FromLayer(layer)) : (row & ~LayerMask::FromLayer(layer));
    }
    masks_[static_cast<std::size_t>(layer)] = mask;
    ++tableVersion_;
}

}  // namespace Engine
