#include "game/meta/EquipableDataBase.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace MetaGame {

// Abstract: registered for its name in messages; each concrete item registers the fields.
void EquipableDataBase::RegisterType(Engine::TypeRegistry& registry) {
    registry.RegisterRecord<EquipableDataBase>("EquipableDataBase");
}

}  // namespace MetaGame
