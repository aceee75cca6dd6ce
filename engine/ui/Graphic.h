#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Tintable.h"
#include "engine/ui/UiFwd.h"

namespace Engine {

// Something a canvas draws in its object's element: an image, a raw image or a text label. It
// has a colour, and is a pointer target unless told otherwise (a target catches the pointer
// even when it is fully transparent). A selectable that targets the graphic adds the tint of
// its state; the groups above it multiply its opacity.
class Graphic : public Component, public Tintable {
public:
    static void RegisterType(TypeRegistry& registry);

    Color color = Color::White();
    bool pointerTarget = true;

    Color GetTint() const override { return color; }
    void SetTint(Color tint) override { color = tint; }
    void SetColor(Color value) { color = value; }

    // The tint of the state of the selectable that targets it (white when none does).
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    // The product of the opacities of the enabled groups on its object and above it.
    float EffectiveOpacity() const;
    // What a drawer uses: colour times state tint, its alpha times the effective opacity.
    Color EffectiveColor() const;

    // Its object's element (added when the object has none).
    UiElement& Element();
    Rect ScreenRect();
    Canvas* DrawingCanvas() const;

protected:
    Graphic() = default;
    void OnCreate() override;

private:
    Color stateTint_ = Color::White();
};

}  // namespace Engine
