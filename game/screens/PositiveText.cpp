/*
 * Fills the label on its own object with a random text from the localization manager. The same
 * method serves the first display and each language change, and the subscription lasts from
 * OnStart to OnDestroying.
 */
#include "game/screens/PositiveText.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/meta/LocalizationManager.h"

namespace UI::Detail {

void PositiveText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<PositiveText, Engine::Component>("PositiveText")
        .Injected("localizationManager", &PositiveText::localizationManager)
        .Method("UpdatText", &PositiveText::UpdatText);
}

void PositiveText::OnStart() {
    // The label must be found before the first UpdatText(), which does nothing while the handle is
    // empty.
    text = Object().GetComponent<Engine::TextLabel>();
    UpdatText();
    if (Localization::LocalizationManager* manager = localizationManager.Get()) {
        manager->OnLocalizationChanged.Subscribe(this, &PositiveText::UpdatText);
    }
}

void PositiveText::OnDestroying() {
    // The manager can be gone by now, in which case there is nothing to unsubscribe from.
    if (Localization::LocalizationManager* manager = localizationManager.Get()) {
        manager->OnLocalizationChanged.Unsubscribe(this, &PositiveText::UpdatText);
    }
}

void PositiveText::UpdatText() {
    Localization::LocalizationManager* manager = localizationManager.Get();
    Engine::TextLabel* label = text.Get();
    if (manager != nullptr && label != nullptr) {
        label->SetText(manager->GetRandomPositiveReinforcementText());
    }
}

}  // namespace UI::Detail
