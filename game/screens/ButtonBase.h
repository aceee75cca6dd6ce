#pragma once

#include "engine/ui/Selectable.h"

namespace UI {

// The base of every clickable control of the game: a selectable UI control whose submit and
// pointer-click handlers call OnSubmit() while it is interactable. Submit() calls OnSubmit()
// whatever the interactable flag says.
class ButtonBase : public Engine::Selectable {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void OnSubmitEvent(const Engine::SubmitEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void Submit() { OnSubmit(); }

protected:
    virtual void OnSubmit() = 0;
};

}  // namespace UI
