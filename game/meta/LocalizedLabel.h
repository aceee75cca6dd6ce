#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

namespace Localization {

class LocalizationManager;

// The common part of the text components: the text label of its own object shows CurrentText()
// from before the first frame on, and again after every language change, until it is destroyed.
class LocalizedLabel : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<LocalizationManager> localizationManager;

    // Shows the text again.
    void Refresh();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroying() override;

    // The text to show; called only while the manager is there.
    virtual std::string CurrentText(const LocalizationManager& manager) const = 0;

private:
    Engine::Handle<Engine::TextLabel> label;
};

}  // namespace Localization
