#pragma once

#include <string>

#include "game/meta/LocalizationTextType.h"
#include "game/meta/LocalizedLabel.h"

struct GameSceneInfo;

namespace Localization {

// Shows the objective, secondary objective or punch line of the level the scene plays.
class LocalizaedLevelText : public LocalizedLabel {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    LocalizationTextType textType = LocalizationTextType::objective;
    // The level's scene record, bound into the level scene's context.
    GameSceneInfo* sceneInfo = nullptr;

protected:
    std::string CurrentText(const LocalizationManager& manager) const override;
};

}  // namespace Localization
