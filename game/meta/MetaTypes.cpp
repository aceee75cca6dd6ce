/*
 * Registers the managers, text components and store types with the type registry in one fixed
 * sequence, each type describing itself through its own RegisterType.
 */
#include "game/meta/MetaTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/AudioManager.h"
#include "game/meta/BackgroundManager.h"
#include "game/meta/CurrentLanguageText.h"
#include "game/meta/EquipableDataBackground.h"
#include "game/meta/EquipableDataBase.h"
#include "game/meta/InputManager.h"
#include "game/meta/LocalizaedLevelText.h"
#include "game/meta/LocalizationManager.h"
#include "game/meta/LocalizedLabel.h"
#include "game/meta/LocalizedText.h"
#include "game/meta/UnlockablesManager.h"

void RegisterMetaTypes(Engine::TypeRegistry& registry) {
    // When BeginModule answers false, none of the registrations below run.
    if (!registry.BeginModule("game/meta")) {
        return;
    }
    Audio::AudioManager::RegisterType(registry);
    GameInput::InputManager::RegisterType(registry);
    // Also sets the names of LocalizationTextType, ahead of LocalizaedLevelText, which registers a
    // field of that type.
    Localization::LocalizationManager::RegisterType(registry);
    // Goes before LocalizedText and LocalizaedLevelText, which name it as their base when they
    // register.
    Localization::LocalizedLabel::RegisterType(registry);
    Localization::LocalizedText::RegisterType(registry);
    Localization::CurrentLanguageText::RegisterType(registry);
    Localization::LocalizaedLevelText::RegisterType(registry);
    // The store's items, what is owned and worn, and the background that shows it.
    MetaGame::EquipableDataBase::RegisterType(registry);
    MetaGame::EquipableDataBackground::RegisterType(registry);
    MetaGame::UnlockablesManager::RegisterType(registry);
    MetaGame::BackgroundManager::RegisterType(registry);
}
