/*
 * Puts a mark on the world's primary touch and shows its picture only when there is one.
 * Activation runs the same method that is registered by name.
 */
#include "game/level-flow/TouchPointMark.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

void TouchPointMark::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TouchPointMark, Engine::Component>("TouchPointMark")
        .Method("MoveToTouch", &TouchPointMark::MoveToTouch);
}

void TouchPointMark::MoveToTouch() {
    const std::optional<Engine::Touch> touch = Engine::Input::Of(GetWorld()).PrimaryTouch();
    if (Engine::Graphic* picture = GetComponent<Engine::Graphic>()) {
        // The picture is switched rather than the object, so a later call that finds a touch can
        // show it again.
        picture->SetEnabled(touch.has_value());
    }
    if (touch) {
        // Under a root canvas world positions are screen pixels, so the touch point is the place.
        Engine::Transform& transform = GetTransform();
        // The z is read back unchanged, so the mark keeps its depth.
        transform.SetPosition({touch->position.x, touch->position.y, transform.Position().z});
    }
}

void TouchPointMark::OnActivate() {
    MoveToTouch();
}
