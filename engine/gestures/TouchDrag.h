#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/gestures/GesturesFwd.h"

namespace Engine {

// Moves its object with the finger that selected it, in world space through the main camera,
// keeping the offset between finger and object from the moment of the press. Needs a
// TouchSelectable on the same object.
class TouchDrag : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Grab();

    TouchSelectable* selectable_ = nullptr;
    bool dragging_ = false;
    Vector3 offset_{};
};

}  // namespace Engine
