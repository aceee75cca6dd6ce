#pragma once

#include <string>
#include <vector>

#include "game/meta/LocalizedLabel.h"

namespace Localization {

// Shows the text of a fixed id in the current language.
class LocalizedText : public LocalizedLabel {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string textId;
    // Kept with the scene but not passed: the text is looked up without format arguments.
    std::vector<std::string> constGenerics;

protected:
    std::string CurrentText(const LocalizationManager& manager) const override;
};

}  // namespace Localization
