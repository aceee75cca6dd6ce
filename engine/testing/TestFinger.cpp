/*
 * Turns world points and controls into screen positions and feeds them to the world's input as
 * pointer 0. Each pointer event is queued before its Step, so the frame that follows is the one
 * that handles it.
 */
#include "engine/testing/TestFinger.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UiElement.h"

namespace Engine::Testing {

Vector2 TestFinger::Screen(Vector3 point) const {
    // Projects with the camera as it stands now; the world must have a main camera.
    return Camera::Main(test_->GetWorld())->WorldToScreen(point);
}

void TestFinger::Press(Vector3 at) {
    Input::Of(test_->GetWorld()).PointerDown(0, Screen(at));
    test_->Step();
}

void TestFinger::Move(Vector3 to) {
    Input::Of(test_->GetWorld()).PointerMove(0, Screen(to));
    test_->Step();
}

void TestFinger::Release(Vector3 at) {
    Input::Of(test_->GetWorld()).PointerUp(0, Screen(at));
    test_->Step();
}

void TestFinger::Tap(const SceneObject& object) {
    // Read once, so the release keeps this point even if the press moves the object.
    const Vector3 at = object.GetTransform().Position();
    Press(at);
    Release(at);
}

void TestFinger::Click(SceneObject& control) {
    // Already in screen coordinates, so Screen is not used.
    const Vector2 at = UiElement::Of(control).LocalToScreen({0, 0});
    Input::Of(test_->GetWorld()).PointerDown(0, at);
    test_->Step();
    Input::Of(test_->GetWorld()).PointerUp(0, at);
    test_->Step();
}

}  // namespace Engine::Testing
