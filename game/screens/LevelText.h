#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/meta/LocalizedLabel.h"

class ProgressionManager;

namespace UI {

// Shows "LEVEL" in the current language with the current level's number, from before the first
// frame on and again after every language change.
class LevelText : public Localization::LocalizedLabel {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<ProgressionManager> progressionManager;

protected:
    std::string CurrentText(const Localization::LocalizationManager& manager) const override;
};

}  // namespace UI
