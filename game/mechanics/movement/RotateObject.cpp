/*
 * Turns the sideways drag of a handle into a rotation of the body found in OnStart. OnFrame polls
 * the handle: the first held frame only sets zeroPoint, and the later ones derive angle from it.
 * angle outlives the drag, which lets the next grab go on from it.
 */
#include "game/mechanics/movement/RotateObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Camera.h"

void RotateObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<RotateObject, Engine::Component>("RotateObject")
        .Field("selectableObj", &RotateObject::selectableObj)
        .Field("zeroPoint", &RotateObject::zeroPoint)
        .Field("rotationForce", &RotateObject::rotationForce)
        .Field("angle", &RotateObject::angle)
        .Field("touched", &RotateObject::touched);
}

void RotateObject::OnStart() {
    rb = Engine::Handle<Engine::Body2D>(GetComponent<Engine::Body2D>());
    if (!rb) {
        Engine::Log::Error("RotateObject needs a 2D body on its object: it never turns", Object().Name());
    }
}

void RotateObject::OnFrame() {
    const Engine::TouchSelectable* handle = selectableObj.Get();
    if (handle == nullptr || !handle->IsSelected()) {
        touched = false;
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (camera == nullptr) {
        return;
    }
    const float x = camera->ScreenToWorld(Engine::Input::Of(GetWorld()).PointerPosition()).x;
    if (!touched) {
        // Chosen so that x - zeroPoint equals the present angle: with angle 2, a grab at x = 0.2
        // gives -1.8, and dragging on to x = -0.8 gives angle 1.
        zeroPoint = x - angle;
        touched = true;
    } else {
        angle = x - zeroPoint;
    }
    if (Engine::Body2D* body = rb.Get()) {
        // Because rotationForce is squared, its sign has no effect; a value of 3 turns angle 2
        // into 18 degrees.
        body->MoveRotation(angle * rotationForce * rotationForce);
    }
}
