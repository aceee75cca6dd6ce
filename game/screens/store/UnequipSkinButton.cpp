/*
 * Keeps a marker in step with whether the manager reports a worn background. A press only asks the
 * manager to take the background off; the marker changes when OnEquipmentChanged calls
 * UpdateState.
 */
#include "game/screens/store/UnequipSkinButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/EquipableDataBackground.h"
#include "game/meta/UnlockablesManager.h"

namespace UI {

void UnequipSkinButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<UnequipSkinButton, ButtonBase>("UnequipSkinButton")
        .Field("equippedPanel", &UnequipSkinButton::equippedPanel)
        .Injected("unlockablesManager", &UnequipSkinButton::unlockablesManager)
        .InjectMethod(&UnequipSkinButton::Inject)
        .Method("UpdateState", &UnequipSkinButton::UpdateState);
}

void UnequipSkinButton::Inject() {
    if (MetaGame::UnlockablesManager* manager = unlockablesManager.Get()) {
        manager->OnEquipmentChanged.Subscribe(this, &UnequipSkinButton::UpdateState);
        // The event reports later changes only, so the state at start, such as a background worn
        // since an earlier run, has to be read directly.
        UpdateState();
    }
}

void UnequipSkinButton::UpdateState() {
    const MetaGame::UnlockablesManager* manager = unlockablesManager.Get();
    // IsNull is asked first for its side effect of dropping the subscription.
    if (IsNull() || manager == nullptr) {
        return;
    }
    if (Engine::SceneObject* panel = equippedPanel.Get()) {
        panel->SetActive(manager->GetEquiptedItemOfType<MetaGame::EquipableDataBackground>() == nullptr);
    }
}

void UnequipSkinButton::OnSubmit() {
    if (MetaGame::UnlockablesManager* manager = unlockablesManager.Get()) {
        // With no background worn this raises no event, and the marker simply stays shown.
        manager->UnequipItemOfType<MetaGame::EquipableDataBackground>();
    }
}

bool UnequipSkinButton::IsNull() {
    if (!Object().IsDestroying()) {
        return false;
    }
    Unsubscribe();
    return true;
}

void UnequipSkinButton::OnDestroying() {
    ButtonBase::OnDestroying();
    Unsubscribe();
}

void UnequipSkinButton::Unsubscribe() {
    // Reached from both IsNull and OnDestroying, so it may run again after the subscription is
    // gone.
    if (MetaGame::UnlockablesManager* manager = unlockablesManager.Get()) {
        manager->OnEquipmentChanged.Unsubscribe(this, &UnequipSkinButton::UpdateState);
    }
}

}  // namespace UI
