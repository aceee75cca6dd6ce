/*
 * Combines the settings of the groups on an object and above it. The three `...At` queries share
 * one climb through the ancestors: opacity multiplies through to the top, while the two switches
 * stop at the first group that turns them off.
 */
#include "engine/ui/UiGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

float Unit(float value) {
    // NaN is tested first, as the comparisons in `clamp` would let it through.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Visits the enabled groups on the object and its ancestors until `visit` returns false.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    bool goOn = true;
    for (const Transform* t = &object.GetTransform(); t != nullptr && goOn; t = t->Parent()) {
        t->Object().ForEachComponent<const UiGroup>([&](const UiGroup& group) {
            // `goOn` is tested here as well, so further groups on the same object are skipped once
            // a visit has returned false.
            if (goOn && group.Enabled()) {
                goOn = visit(group);
            }
        });
    }
}

}  // namespace

void UiGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<UiGroup, Component>("UiGroup")
        .Field("opacity", &UiGroup::opacity_)
        .Field("interactable", &UiGroup::interactable)
        .Field("receivesPointer", &UiGroup::receivesPointer)
        .Method("SetOpacity", &UiGroup::SetOpacity)
        .Method("SetInteractable", &UiGroup::SetInteractable)
        .Method("SetReceivesPointer", &UiGroup::SetReceivesPointer);
}

float UiGroup::Opacity() const {
    // Clamped on reading too, because the registered field reaches `opacity_` without
    // `SetOpacity`.
    return Unit(opacity_);
}

void UiGroup::SetOpacity(float value) {
    opacity_ = Unit(value);
}

float UiGroup::OpacityAt(const SceneObject& object) {
    float opacity = 1.0f;
    ForEachGroup(object, [&opacity](const UiGroup& group) {
        // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
        opacity *= group.Opacity();
        return true;
    });
    return opacity;
}

bool UiGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&interactable](const UiGroup& group) {
        // An outer group cannot switch back on what an inner one switched off.
        interactable = group.interactable;
        return interactable;
    });
    return interactable;
}

bool UiGroup::ReceivesPointerAt(const SceneObject& object) {
    bool receives = true;
    ForEachGroup(object, [&receives](const UiGroup& group) {
        receives = group.receivesPointer;
        return receives;
    });
    return receives;
}

}  // namespace Engine
