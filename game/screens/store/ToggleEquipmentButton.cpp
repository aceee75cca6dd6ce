/*
 * Maps one catalogue item onto a button: injection subscribes to the manager's two events and
 * resolves itemId into itemData, which the later methods check before they act. A press changes
 * only the wallet and the manager; the panels then follow through the events, which lead back to
 * UpdateState. Ownership and worn state are asked of the manager each time and not cached here.
 */
#include "game/screens/store/ToggleEquipmentButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/meta/EquipableDataBase.h"
#include "game/meta/UnlockablesManager.h"

namespace UI {
namespace {

void SetShown(const Engine::Handle<Engine::SceneObject>& panel, bool shown) {
    if (Engine::SceneObject* object = panel.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

void ToggleEquipmentButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ToggleEquipmentButton, ButtonBase>("ToggleEquipmentButton")
        .Field("itemDisplayImage", &ToggleEquipmentButton::itemDisplayImage)
        .Field("equippedPanel", &ToggleEquipmentButton::equippedPanel)
        .Field("lockedPanel", &ToggleEquipmentButton::lockedPanel)
        .Field("unlockedPanel", &ToggleEquipmentButton::unlockedPanel)
        .Field("availablePanel", &ToggleEquipmentButton::availablePanel)
        .Field("itemId", &ToggleEquipmentButton::itemId)
        .Field("priceText1", &ToggleEquipmentButton::priceText1)
        .Field("priceText2", &ToggleEquipmentButton::priceText2)
        .Injected("unlockablesManager", &ToggleEquipmentButton::unlockablesManager)
        .Injected("playerWallet", &ToggleEquipmentButton::playerWallet)
        .InjectMethod(&ToggleEquipmentButton::Inject)
        .Method("UpdateState", &ToggleEquipmentButton::UpdateState);
}

void ToggleEquipmentButton::Inject() {
    MetaGame::UnlockablesManager* manager = unlockablesManager.Get();
    if (manager == nullptr) {
        return;  // the unresolved injection is logged already
    }
    // Subscribed even when the id turns out to be unknown; UpdateState then returns early because
    // itemData stays empty.
    manager->OnEquipmentChanged.Subscribe(this, &ToggleEquipmentButton::UpdateState);
    manager->OnItemUnlocked.Subscribe(this, &ToggleEquipmentButton::HandleItemUnlocked);
    SetupButton();
}

void ToggleEquipmentButton::SetupButton() {
    // The manager is dereferenced without a check, so call this only after Inject has found it.
    itemData = unlockablesManager->GetItemData(itemId);
    if (!itemData) {
        Engine::Log::Error(
            "ToggleEquipmentButton cannot be set up: the catalogue has no item \"" + itemId + "\"",
            Object().Name());
        return;
    }
    if (Engine::Image* image = itemDisplayImage.Get()) {
        image->sprite = itemData->ItemSprite();
    }
    const std::string price = std::to_string(itemData->Price());
    for (const auto& label : {priceText1, priceText2}) {
        if (Engine::TextLabel* text = label.Get()) {
            text->SetText(price);
        }
    }
    UpdateState();
}

void ToggleEquipmentButton::UpdateState() {
    const MetaGame::UnlockablesManager* manager = unlockablesManager.Get();
    // IsNull comes first because it also unsubscribes, which must happen even when there is no
    // item data.
    if (IsNull() || !itemData || manager == nullptr) {
        return;
    }
    const bool owned = manager->IsUnlocked(itemId);
    // A worn flag counts only together with ownership, so an item flagged worn but not owned shows
    // as available or locked.
    const bool worn = owned && manager->IsEquiped(itemId);
    const Economy::PlayerWallet* wallet = playerWallet.Get();
    // At a price of 300, 300 coins give available and 299 give locked; without a wallet nothing is
    // affordable.
    const bool affordable = wallet != nullptr && wallet->Coins >= itemData->Price();
    // The four conditions exclude each other and cover every case, so exactly one is true.
    SetShown(equippedPanel, worn);
    SetShown(unlockedPanel, owned && !worn);
    SetShown(availablePanel, !owned && affordable);
    SetShown(lockedPanel, !owned && !affordable);
}

void ToggleEquipmentButton::HandleItemUnlocked(const MetaGame::EquipableDataBase& item) {
    // Purchases of other items are ignored here.
    if (!IsNull() && item.ID() == itemId) {
        UpdateState();
    }
}

void ToggleEquipmentButton::OnSubmit() {
    MetaGame::UnlockablesManager* manager = unlockablesManager.Get();
    if (!itemData || manager == nullptr) {
        return;
    }
    if (!manager->IsUnlocked(itemId)) {
        Economy::PlayerWallet* wallet = playerWallet.Get();
        // Payment comes before Unlock, so a refused payment leaves the item unowned and unworn.
        // With 1500 coins and a price of 300, 1200 remain.
        if (wallet == nullptr || !wallet->SpendCoins(itemData->Price())) {
            return;
        }
        manager->Unlock(itemId);
    }
    // Negating the current state serves both cases: an item not worn, such as one just bought, is
    // put on, and a worn one is taken off.
    manager->Equip(itemId, !manager->IsEquiped(itemId));
}

bool ToggleEquipmentButton::IsNull() {
    if (!Object().IsDestroying()) {
        return false;
    }
    // This can run inside one of the manager's events, since both handlers call IsNull.
    Unsubscribe();
    return true;
}

void ToggleEquipmentButton::OnDestroying() {
    ButtonBase::OnDestroying();
    Unsubscribe();
}

// May run twice for one button, from IsNull and again from OnDestroying, so the second pass can
// find nothing left to remove.
void ToggleEquipmentButton::Unsubscribe() {
    if (MetaGame::UnlockablesManager* manager = unlockablesManager.Get()) {
        manager->OnEquipmentChanged.Unsubscribe(this, &ToggleEquipmentButton::UpdateState);
        manager->OnItemUnlocked.Unsubscribe(this, &ToggleEquipmentButton::HandleItemUnlocked);
    }
}

}  // namespace UI
