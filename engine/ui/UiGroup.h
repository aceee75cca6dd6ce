#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"

namespace Engine {

// Settings for everything under an object: an opacity (0..1) that multiplies the opacity of
// every graphic on it and below it (nested groups multiply), whether the selectables there can be
// used, and whether its elements can catch the pointer at all (when not, the pointer goes through
// them to what lies behind). A disabled group has no effect.
class UiGroup : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    bool interactable = true;
    bool receivesPointer = true;

    float Opacity() const;
    // Clamped to 0..1 (a value that is not a number counts as 0).
    void SetOpacity(float value);
    void SetInteractable(bool value) { interactable = value; }
    void SetReceivesPointer(bool value) { receivesPointer = value; }

    // What the enabled groups on the object and above it make of it.
    static float OpacityAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool ReceivesPointerAt(const SceneObject& object);

private:
    float opacity_ = 1.0f;
};

}  // namespace Engine
