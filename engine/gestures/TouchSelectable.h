#pragma once

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"
#include "engine/core/math/Vector2.h"

namespace Engine {

// The touch-gesture selectable: selected when a finger goes down on its object's collider and
// deselected when that finger lifts (or the component is deactivated meanwhile). One finger at a
// time; the press router (engine/input/PressRouter.h) drives it.
class TouchSelectable : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    Event<> OnSelected;
    Event<> OnDeselected;

    bool IsSelected() const { return fingerId_ >= 0; }
    // The finger holding it, or -1.
    int FingerId() const { return fingerId_; }
    Vector2 PressPosition() const { return pressPosition_; }

    void Select(int fingerId, Vector2 screenPosition);
    void Deselect();

protected:
    void OnCreate() override;
    void OnDeactivate() override { Deselect(); }

private:
    int fingerId_ = -1;
    Vector2 pressPosition_{};
};

}  // namespace Engine
