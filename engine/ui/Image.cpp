/*
 * Computes which part of a sprite's rectangle an image shows and where that part lies on the
 * screen. DrawLocalRect fits the sprite into the element, VisibleFraction gives the strip left by
 * a linear fill, and VisibleScreenCorners applies the second to the first and converts the result
 * to pixels. Nothing is cached, so field changes count from the next call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/UiElement.h"

namespace Engine {

void Image::RegisterType(TypeRegistry& registry) {
    EnumNames<ImageType>::Set({{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}});
    EnumNames<FillMethod>::Set({{FillMethod::Horizontal, "Horizontal"},
                                {FillMethod::Vertical, "Vertical"},
                                {FillMethod::Radial, "Radial"}});
    EnumNames<FillOrigin>::Set({{FillOrigin::Left, "Left"},
                                {FillOrigin::Right, "Right"},
                                {FillOrigin::Bottom, "Bottom"},
                                {FillOrigin::Top, "Top"}});
    registry.Register<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

// Clamps again on reading, because the registered field writes fillAmount_ directly and bypasses
// SetFillAmount. The NaN test comes first since std::clamp would return NaN unchanged.
float Image::FillAmount() const {
    return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::VisibleFraction() const {
    if (imageType != ImageType::Filled) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float fill = FillAmount();
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // A fill from the far side moves the origin as well as the size: 0.25 from Right gives
            // x 0.75 and width 0.25, so the right edge stays at 1.
            return fillOrigin == FillOrigin::Right ? Rect{1.0f - fill, 0.0f, fill, 1.0f}
                                                   : Rect{0.0f, 0.0f, fill, 1.0f};
        case FillMethod::Vertical:
            return fillOrigin == FillOrigin::Top ? Rect{0.0f, 1.0f - fill, 1.0f, fill}
                                                 : Rect{0.0f, 0.0f, 1.0f, fill};
        case FillMethod::Radial:
            break;
    }
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

Rect Image::DrawLocalRect() {
    UiElement& element = Element();
    Rect rect = element.LocalRect();
    if (!preserveAspect || sprite == nullptr) {
        return rect;
    }
    const Rect pixels = sprite->PixelRect();
    // Empty sizes leave before the divisions below.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const float aspect = pixels.width / pixels.height;
    // The element is wider than the sprite, so height limits the size. A square sprite in a 200 x
    // 100 rectangle becomes 100 wide, and a pivot x of 0.5 shifts it by half of the spare 100, to
    // 50.
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        rect.x += (rect.width - width) * element.pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / aspect;
        rect.y += (rect.height - height) * element.pivot.y;
        rect.height = height;
    }
    return rect;
}

std::array<Vector2, 4> Image::VisibleScreenCorners() {
    const Rect drawn = DrawLocalRect();
    const Rect part = VisibleFraction();
    // The fraction is taken of the drawn rectangle, not of the element, so a fill is measured
    // along the sprite itself. With the drawn part at x 50 and width 100, a quarter fill from Left
    // covers 50 to 75.
    const Rect r{drawn.x + part.x * drawn.width, drawn.y + part.y * drawn.height, part.width * drawn.width,
                 part.height * drawn.height};
    UiElement& element = Element();
    return {element.LocalToScreen({r.x, r.y}), element.LocalToScreen({r.x, r.YMax()}),
            element.LocalToScreen({r.XMax(), r.YMax()}), element.LocalToScreen({r.XMax(), r.y})};
}

}  // namespace Engine
