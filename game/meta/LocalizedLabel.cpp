/*
 * Keeps a text label in step with the language: it finds the label at creation, fills it at start
 * and refills it on each change event. Derived classes supply the wording through CurrentText.
 */
#include "game/meta/LocalizedLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/meta/LocalizationManager.h"

namespace Localization {

void LocalizedLabel::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LocalizedLabel, Engine::Component>("LocalizedLabel")
        .Injected("localizationManager", &LocalizedLabel::localizationManager)
        .Method("Refresh", &LocalizedLabel::Refresh);
}

void LocalizedLabel::OnCreate() {
    label = Object().GetComponent<Engine::TextLabel>();
}

void LocalizedLabel::OnStart() {
    Refresh();
    if (LocalizationManager* manager = localizationManager.Get()) {
        manager->OnLocalizationChanged.Subscribe(this, &LocalizedLabel::Refresh);
    }
}

void LocalizedLabel::OnDestroying() {
    // Must name the same object and method as the subscription in OnStart, or the event would keep
    // calling a destroyed component.
    if (LocalizationManager* manager = localizationManager.Get()) {
        manager->OnLocalizationChanged.Unsubscribe(this, &LocalizedLabel::Refresh);
    }
}

void LocalizedLabel::Refresh() {
    const LocalizationManager* manager = localizationManager.Get();
    Engine::TextLabel* shown = label.Get();
    // With either handle empty, the refresh does nothing.
    if (manager != nullptr && shown != nullptr) {
        shown->SetText(CurrentText(*manager));
    }
}

}  // namespace Localization
