#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"
#include "engine/render/RenderFwd.h"
#include "game/meta/ItemType.h"

namespace MetaGame {

// An item of the store, one asset file per item. The id is part of the stored keys of its owned
// and worn flags, so it must never change once players may have bought the item. `itemName` is the
// id of its name in the translation table.
class EquipableDataBase : public Engine::Asset {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string uniqueID = "Equipable_Id";
    std::shared_ptr<const Engine::Sprite> itemSprite;
    std::int32_t itemPrice = 1000;
    std::string itemName = "Item Name";

    const std::string& ID() const { return uniqueID; }
    const std::shared_ptr<const Engine::Sprite>& ItemSprite() const { return itemSprite; }
    std::int32_t Price() const { return itemPrice; }
    const std::string& ItemName() const { return itemName; }

    virtual MetaGame::ItemType ItemType() const = 0;
};

}  // namespace MetaGame
