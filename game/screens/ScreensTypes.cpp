#include "game/screens/ScreensTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/screens/ActionButton.h"
#include "game/screens/ButtonBase.h"
#include "game/screens/CoinsText.h"
#include "game/screens/LevelText.h"
#include "game/screens/LoadCurrentLevelButton.h"
#include "game/screens/LoadSceneButton.h"
#include "game/screens/MoneyParticle.h"
#include "game/screens/PositiveText.h"
#include "game/screens/ProgressBar.h"
#include "game/screens/ProgressText.h"
#include "game/screens/RateUsButton.h"
#include "game/screens/ReloadSceneButton.h"
#include "game/screens/SelectLanguageButton.h"
#include "game/screens/SustainedButton.h"
#include "game/screens/ToggleAudio.h"
#include "game/screens/ToggleAudioButton.h"
#include "game/screens/WinScreenManager.h"
#include "game/screens/rewarded/RewardedCoinsButton.h"
#include "game/screens/rewarded/RewardedVideoButton.h"
#include "game/screens/rewarded/SkipLevelButton.h"
#include "game/screens/store/StoreButton.h"
#include "game/screens/store/ToggleEquipmentButton.h"
#include "game/screens/store/UnequipSkinButton.h"

void RegisterScreensTypes(Engine::TypeRegistry& registry) {
    if (!registry.BeginModule("game/screens")) {
        return;
    }
    UI::ButtonBase::RegisterType(registry);
    UI::ActionButton::RegisterType(registry);
    UI::LoadCurrentLevelButton::RegisterType(registry);
    UI::LoadSceneButton::RegisterType(registry);
    UI::RateUsButton::RegisterType(registry);
    UI::ReloadSceneButton::RegisterType(registry);
    UI::SelectLanguageButton::RegisterType(registry);
    UI::SustainedButton::RegisterType(registry);
    UI::Detail::ToggleAudioButton::RegisterType(registry);
    UI::Detail::ToggleAudio::RegisterType(registry);
    UI::CoinsText::RegisterType(registry);
    UI::MoneyParticle::RegisterType(registry);
    UI::LevelText::RegisterType(registry);
    UI::Detail::PositiveText::RegisterType(registry);
    UI::Detail::ProgressBar::RegisterType(registry);
    UI::Detail::ProgressText::RegisterType(registry);
    UI::WinScreenManager::RegisterType(registry);
    // The rewarded-video buttons and the store.
    UI::Detail::RewardedVideoButton::RegisterType(registry);
    UI::SkipLevelButton::RegisterType(registry);
    UI::RewardedCoinsButton::RegisterType(registry);
    UI::ToggleEquipmentButton::RegisterType(registry);
    UI::UnequipSkinButton::RegisterType(registry);
    UI::StoreButton::RegisterType(registry);
}
