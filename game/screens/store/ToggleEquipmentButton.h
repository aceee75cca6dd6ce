#pragma once

#include <memory>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"
#include "game/screens/ButtonBase.h"

namespace Economy {
class PlayerWallet;
}

namespace MetaGame {
class EquipableDataBase;
class UnlockablesManager;
}  // namespace MetaGame

namespace UI {

// One item of the store: its picture, its price in two labels, and one of four panels for its
// state (worn, owned, affordable, too dear). A press buys an item not owned yet (when the wallet
// pays) and wears it at once; a press on an owned item puts it on or takes it off.
//
// The panels follow the equipment and purchase events only: a change of the balance alone does
// not refresh them. A button whose itemId names no item of the catalogue is an error line and does
// nothing, however it is pressed and whatever the events say.
class ToggleEquipmentButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::Image> itemDisplayImage;
    Engine::Handle<Engine::SceneObject> equippedPanel;
    Engine::Handle<Engine::SceneObject> lockedPanel;
    Engine::Handle<Engine::SceneObject> unlockedPanel;
    Engine::Handle<Engine::SceneObject> availablePanel;
    std::string itemId = "ItemId";
    Engine::Handle<Engine::TextLabel> priceText1;
    Engine::Handle<Engine::TextLabel> priceText2;
    Engine::Handle<MetaGame::UnlockablesManager> unlockablesManager;
    Engine::Handle<Economy::PlayerWallet> playerWallet;
    // The item of itemId, once set up; none for an id the catalogue does not have.
    std::shared_ptr<const MetaGame::EquipableDataBase> itemData;

    // Runs once the injected fields are filled.
    void Inject();
    void UpdateState();
    void HandleItemUnlocked(const MetaGame::EquipableDataBase& item);

protected:
    void OnSubmit() override;
    void OnDestroying() override;

private:
    void SetupButton();
    // True (and the subscriptions dropped) once the button's object is being destroyed.
    bool IsNull();
    void Unsubscribe();
};

}  // namespace UI
