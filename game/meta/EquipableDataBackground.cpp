/*
 * Registers the background item as a record, its picture included.
 */
#include "game/meta/EquipableDataBackground.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace MetaGame {

void EquipableDataBackground::RegisterType(Engine::TypeRegistry& registry) {
    // The base class registers only its name, so its four fields are listed here; a field added
    // there must be added here too to be registered.
    registry.RegisterRecord<EquipableDataBackground>("EquipableDataBackground")
        .Field("uniqueID", &EquipableDataBase::uniqueID)
        .Field("itemSprite", &EquipableDataBase::itemSprite)
        .Field("itemPrice", &EquipableDataBase::itemPrice)
        .Field("itemName", &EquipableDataBase::itemName)
        .Field("background", &EquipableDataBackground::background);
}

}  // namespace MetaGame
