#pragma once

#include "engine/core/Handle.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UiFwd.h"
#include "game/screens/ActionButton.h"

namespace Localization {
class LocalizationManager;
}

namespace UI {

// Switches the game to its language; its marker image is on exactly while that language is the
// current one, whichever button chose it.
class SelectLanguageButton : public ActionButton {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::SystemLanguage targetLanguage = Engine::SystemLanguage::English;
    Engine::Handle<Engine::Image> languageSelectedImage;
    Engine::Handle<Localization::LocalizationManager> localizationManager;

    void UpdateImage();

protected:
    void OnStart() override;
    void OnDestroying() override;
    void OnSubmit() override;
};

}  // namespace UI
