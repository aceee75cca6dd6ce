#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

class ProgressionManager;
namespace Localization {
class LocalizationManager;
}

namespace UI {

// Shows "LEVEL" in the current language with the current level's number, once, when it starts.
class LevelText : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::TextLabel> levelText;
    Engine::Handle<ProgressionManager> progressionManager;
    Engine::Handle<Localization::LocalizationManager> localizationManager;

protected:
    void OnStart() override;
};

}  // namespace UI
