#include "game/screens/SelectLanguageButton.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/meta/LocalizationManager.h"

namespace UI {

void SelectLanguageButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SelectLanguageButton, ActionButton>("SelectLanguageButton")
        .Field("targetLanguage", &SelectLanguageButton::targetLanguage)
        .Field("languageSelectedImage", &SelectLanguageButton::languageSelectedImage)
        .Injected("localizationManager", &SelectLanguageButton::localizationManager)
        .Method("UpdateImage", &SelectLanguageButton::UpdateImage);
}

void SelectLanguageButton::OnStart() {
    // Sets the marker for the language already in force; the subscription below covers later
    // changes.
    UpdateImage();
    if (Localization::LocalizationManager* manager = localizationManager.Get()) {
        manager->OnLocalizationChanged.Subscribe(this, &SelectLanguageButton::UpdateImage);
    }
}

void SelectLanguageButton::OnDestroying() {
    if (Localization::LocalizationManager* manager = localizationManager.Get()) {
        // The manager can outlive the button's scene, and a subscription left behind would call a
        // destroyed button.
        manager->OnLocalizationChanged.Unsubscribe(this, &SelectLanguageButton::UpdateImage);
    }
}

void SelectLanguageButton::UpdateImage() {
    const Localization::LocalizationManager* manager = localizationManager.Get();
    Engine::Image* image = languageSelectedImage.Get();
    if (manager != nullptr && image != nullptr) {
        // The language in use is the column the texts come from: a device language without one
        // reads English, and every Chinese variant reads the same column.
        using Localization::LocalizationManager;
        image->SetEnabled(LocalizationManager::GetLanguageId(manager->CurrentLanguage()) ==
                          LocalizationManager::GetLanguageId(targetLanguage));
    }
}

void SelectLanguageButton::OnSubmit() {
    if (Localization::LocalizationManager* manager = localizationManager.Get()) {
        manager->SetLanguage(targetLanguage);
    }
    // Runs after the switch, so listeners of the base action already read texts in the new
    // language.
    ActionButton::OnSubmit();
}

}  // namespace UI
