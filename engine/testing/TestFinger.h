#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine::Testing {

class TestWorld;

// The first finger of a test world. Each press, move and release is one frame and goes through
// the engine's input routing, as a player's would; world points are seen through the main camera.
class TestFinger {
public:
    explicit TestFinger(TestWorld& test) : test_(&test) {}

    Vector2 Screen(Vector3 point) const;
    void Press(Vector3 at);
    void Move(Vector3 to);
    void Release(Vector3 at);
    // A press and a release on the object's position.
    void Tap(const SceneObject& object);
    // A press and a release on the middle of a user-interface control.
    void Click(SceneObject& control);

private:
    TestWorld* test_;
};

}  // namespace Engine::Testing
