#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"
#include "game/meta/EquipableDataBase.h"

namespace MetaGame {

// The store's catalogue, what the player owns (bought) and what is worn (equipped), with at most
// one worn item of each item type. Ownership and equipment are kept in the stored settings, one
// int32 per item and flag ("Equipable_Unlocked_" + id and "Equipable_Equiped_" + id, 1 meaning
// yes), read once when the manager is created; the two flags are read independently.
//
// One manager lives for the whole run (bound run-wide by the MetaGameInstaller), so every scene
// shares what it loaded and the store buttons and backgrounds hear the same events.
class UnlockablesManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using Item = std::shared_ptr<const EquipableDataBase>;
    using ItemList = std::vector<Item>;

    static constexpr std::string_view EQUIPABLE_KEY = "Equipable_";
    static constexpr std::string_view UNLOCKED_KEY = "Unlocked_";
    static constexpr std::string_view EQUIPED_KEY = "Equiped_";

    // Raised with the item once it has been bought.
    Engine::Event<const EquipableDataBase&> OnItemUnlocked;
    // Raised once for each change of the worn items.
    Engine::Event<> OnEquipmentChanged;

    // The catalogue, in store order (scene data).
    ItemList equipables;
    ItemList equipedItems;
    ItemList unlockedItems;

    // The first catalogue item of that id, or none.
    Item GetItemData(std::string_view itemId) const;

    // An item that matches none is an error line; one already owned, nothing.
    void Unlock(std::string_view id);
    void Unlock(const Item& target);
    // Only owned items can be put on or taken off; putting one on takes off the worn item of its
    // type.
    void Equip(std::string_view id, bool equipOn);
    void Equip(const Item& equipable, bool equipOn);

    // The worn item that is a T (T's class or one derived from it), or none.
    template <class T>
    std::shared_ptr<const T> GetEquiptedItemOfType() const {
        for (const Item& item : equipedItems) {
            if (auto typed = std::dynamic_pointer_cast<const T>(item)) {
                return typed;
            }
        }
        return nullptr;
    }
    // Takes off the worn item that is a T; nothing when none is worn.
    template <class T>
    void UnequipItemOfType() {
        Equip(GetEquiptedItemOfType<T>(), false);
    }

    bool IsUnlocked(std::string_view itemId) const;
    bool IsEquiped(std::string_view itemId) const;

    void LoadData();

    static std::string UnlockedKey(std::string_view itemId);
    static std::string EquipedKey(std::string_view itemId);

protected:
    void OnCreate() override { LoadData(); }

private:
    void StoreEquiped(const EquipableDataBase& item, bool worn);
};

}  // namespace MetaGame
