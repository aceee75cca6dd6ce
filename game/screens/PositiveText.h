#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

namespace Localization {
class LocalizationManager;
}

namespace UI::Detail {

// Shows a word of praise drawn at random, and a new one after every language change.
class PositiveText : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Localization::LocalizationManager> localizationManager;
    Engine::Handle<Engine::TextLabel> text;

    void UpdatText();

protected:
    void OnStart() override;
    void OnDestroying() override;
};

}  // namespace UI::Detail
