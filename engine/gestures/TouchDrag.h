#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/gestures/GesturesFwd.h"

namespace Engine {

// Moves its object with the finger that selected it, in world space through the main camera,
// keeping the offset between finger and object from the moment of the press. Needs a
// TouchSelectable on the same object. The press router moves it in the input phase, right after
// the selection, so every OnFrame of the frame sees the object where the finger has put it.
class TouchDrag : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // Puts the object under the finger at this screen position (its offset kept); called by the
    // press router for every frame the selecting finger is down.
    void Follow(Vector2 fingerScreen);

protected:
    void OnCreate() override;

private:
    void Grab();
    void Selected() { dragging_ = false; }

    TouchSelectable* selectable_ = nullptr;
    bool dragging_ = false;
    Vector3 offset_{};
};

}  // namespace Engine
