/*
 * Ties the button's visibility to the world's time scale: it starts at 1, a press ends at 0, and
 * CloseStore puts it back to 1.
 */
#include "game/screens/store/StoreButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/time/Time.h"
#include "engine/input/Input.h"
#include "game/level-flow/sequencer/Sequencer.h"

namespace UI {

void StoreButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<StoreButton, ButtonBase>("StoreButton")
        .Field("hideOnPressed", &StoreButton::hideOnPressed)
        .Field("secuencer", &StoreButton::secuencer)
        .Method("CloseStore", &StoreButton::CloseStore);
}

void StoreButton::OnStart() {
    // The scale belongs to the world, so a value left over from before a scene load would
    // otherwise persist.
    GetWorld().GetTime().SetTimeScale(1.0);
}

void StoreButton::OnFrame() {
    // IsPointerDown keeps the button's own held press from hiding it before the release can
    // submit.
    if (hideOnPressed && Engine::Input::Of(GetWorld()).TouchCount() > 0 && !IsPointerDown()) {
        Object().SetActive(false);
    }
}

void StoreButton::OnSubmit() {
    Object().SetActive(false);
    if (auto* sequence = secuencer.Get()) {
        sequence->StartSequence();
    }
    GetWorld().GetTime().SetTimeScale(0.0);
}

void StoreButton::CloseStore() {
    GetWorld().GetTime().SetTimeScale(1.0);
}

}  // namespace UI
