/*
 * Tracks which catalogue items are owned and worn, in two lists mirrored by flags in the settings.
 * LoadData fills the lists from the flags; afterwards Unlock and Equip change list and flag
 * together and raise their event last, so a listener sees the finished state. The overloads taking
 * an id resolve it through the catalogue and forward the result, which may be null.
 */
#include "game/meta/UnlockablesManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/storage/Settings.h"

namespace MetaGame {
namespace {

// Compares ids, not pointers, so two objects with the same id count as one item.
bool Holds(const UnlockablesManager::ItemList& items, std::string_view itemId) {
    return std::any_of(items.begin(), items.end(), [itemId](const UnlockablesManager::Item& item) {
        return item && item->ID() == itemId;
    });
}

}  // namespace

void UnlockablesManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<UnlockablesManager, Engine::Component>("UnlockablesManager")
        .Field("equipables", &UnlockablesManager::equipables);
}

// Flags from earlier runs are found by these exact strings; changing a part makes owned items read
// as not owned.
std::string UnlockablesManager::UnlockedKey(std::string_view itemId) {
    return std::string(EQUIPABLE_KEY).append(UNLOCKED_KEY).append(itemId);
}

std::string UnlockablesManager::EquipedKey(std::string_view itemId) {
    return std::string(EQUIPABLE_KEY).append(EQUIPED_KEY).append(itemId);
}

void UnlockablesManager::LoadData() {
    const Engine::Settings& settings = GetWorld().GetSettings();
    // Cleared first so that a repeated load does not list items twice.
    unlockedItems.clear();
    equipedItems.clear();
    for (const Item& item : equipables) {
        if (!item) {
            continue;
        }
        if (settings.GetInt(UnlockedKey(item->ID())) == 1) {
            unlockedItems.push_back(item);
        }
        if (settings.GetInt(EquipedKey(item->ID())) == 1) {
            equipedItems.push_back(item);
        }
    }
}

UnlockablesManager::Item UnlockablesManager::GetItemData(std::string_view itemId) const {
    const auto found = std::find_if(equipables.begin(), equipables.end(),
                                    [itemId](const Item& item) { return item && item->ID() == itemId; });
    return found != equipables.end() ? *found : nullptr;
}

bool UnlockablesManager::IsUnlocked(std::string_view itemId) const {
    return Holds(unlockedItems, itemId);
}

bool UnlockablesManager::IsEquiped(std::string_view itemId) const {
    return Holds(equipedItems, itemId);
}

void UnlockablesManager::Unlock(std::string_view id) {
    Unlock(GetItemData(id));
}

void UnlockablesManager::Unlock(const Item& target) {
    if (!target) {
        Engine::Log::Error("intem to unlock not found", Object().Name());
        return;
    }
    // An owned item causes no second write, list entry or event.
    if (IsUnlocked(target->ID())) {
        return;
    }
    GetWorld().GetSettings().SetInt(UnlockedKey(target->ID()), 1);
    unlockedItems.push_back(target);
    OnItemUnlocked.Raise(*target);
}

void UnlockablesManager::Equip(std::string_view id, bool equipOn) {
    Equip(GetItemData(id), equipOn);
}

void UnlockablesManager::Equip(const Item& equipable, bool equipOn) {
    // The null test also serves UnequipItemOfType when nothing of that type is worn.
    if (!equipable || !IsUnlocked(equipable->ID())) {
        return;
    }
    const bool worn = IsEquiped(equipable->ID());
    // Past this point a removal is certain to find its item, which the erase below depends on.
    if (equipOn == worn) {
        return;
    }
    if (equipOn) {
        const MetaGame::ItemType type = equipable->ItemType();
        // The entries are dereferenced unchecked because LoadData and Equip add only non-null
        // items.
        const auto sameType = std::find_if(equipedItems.begin(), equipedItems.end(),
                                           [type](const Item& item) { return item->ItemType() == type; });
        if (sameType != equipedItems.end()) {
            // Copied before the erase, which invalidates the iterator; the item's flag is still to
            // be cleared.
            const Item previous = *sameType;
            equipedItems.erase(sameType);
            StoreEquiped(*previous, false);
        }
        equipedItems.push_back(equipable);
        StoreEquiped(*equipable, true);
    } else {
        const auto same =
            std::find_if(equipedItems.begin(), equipedItems.end(),
                         [&equipable](const Item& item) { return item->ID() == equipable->ID(); });
        equipedItems.erase(same);
        StoreEquiped(*equipable, false);
    }
    // Swapping two items writes two flags but raises one event.
    OnEquipmentChanged.Raise();
}

void UnlockablesManager::StoreEquiped(const EquipableDataBase& item, bool worn) {
    GetWorld().GetSettings().SetInt(EquipedKey(item.ID()), worn ? 1 : 0);
}

}  // namespace MetaGame
