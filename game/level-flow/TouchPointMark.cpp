#include "game/level-flow/TouchPointMark.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"

void TouchPointMark::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TouchPointMark, Engine::Component>("TouchPointMark")
        .Method("MoveToTouch", &TouchPointMark::MoveToTouch);
}

void TouchPointMark::MoveToTouch() {
    // Under a root canvas world positions are screen pixels, so the touch point is the place.
    const Engine::Vector2 point = Engine::Input::Of(GetWorld()).PointerPosition();
    Engine::Transform& transform = GetTransform();
    transform.SetPosition({point.x, point.y, transform.Position().z});
}

void TouchPointMark::OnActivate() {
    MoveToTouch();
}
