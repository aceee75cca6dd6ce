#include "engine/physics/PhysicsMaterial.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

// Loadable from an asset file: {"type": "PhysicsMaterial", "fields": {"friction": 0.1, ...}}.
[[maybe_unused]] const auto& registered = TypeRegistry::Instance()
                                              .RegisterRecord<PhysicsMaterial>("PhysicsMaterial")
                                              .Field("friction", &PhysicsMaterial::friction)
                                              .Field("bounciness", &PhysicsMaterial::bounciness);

}  // namespace
}  // namespace Engine
