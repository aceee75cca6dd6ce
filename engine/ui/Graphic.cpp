/*
 * Combines a graphic's own colour, the tint a selectable gives it and the opacity of its groups
 * into the colour to draw, and finds the element and canvas it belongs to.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Graphic::RegisterType(TypeRegistry& registry) {
    registry.Register<Graphic, Component>("Graphic")
        .Field("color", &Graphic::color)
        .Field("pointerTarget", &Graphic::pointerTarget)
        .Method("SetColor", &Graphic::SetColor);
}

void Graphic::OnCreate() {
    UiSystem::Of(GetWorld());
    UiElement::Of(Object());
}

float Graphic::EffectiveOpacity() const {
    return UiGroup::OpacityAt(Object());
}

Color Graphic::EffectiveColor() const {
    Color shown = color * stateTint_;
    // Opacity scales alpha only: a tinted alpha of 0.8 under groups with a product of 0.5 ends as
    // 0.4.
    shown.a *= EffectiveOpacity();
    return shown;
}

UiElement& Graphic::Element() {
    return UiElement::Of(Object());
}

Rect Graphic::ScreenRect() {
    return Element().ScreenRect();
}

Canvas* Graphic::DrawingCanvas() const {
    return Canvas::NearestTo(Object());
}

}  // namespace Engine
