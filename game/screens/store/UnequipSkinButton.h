#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "game/screens/ButtonBase.h"

namespace MetaGame {
class UnlockablesManager;
}

namespace UI {

// The store's default background: a press takes off the worn background, so that every scene
// shows its own picture again. Its marker (equippedPanel) is shown exactly while no background
// is worn.
class UnequipSkinButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::SceneObject> equippedPanel;
    Engine::Handle<MetaGame::UnlockablesManager> unlockablesManager;

    // Runs once the injected fields are filled.
    void Inject();
    void UpdateState();

protected:
    void OnSubmit() override;
    void OnDestroying() override;

private:
    // True (and the subscription dropped) once the button's object is being destroyed.
    bool IsNull();
    void Unsubscribe();
};

}  // namespace UI
