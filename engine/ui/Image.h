#pragma once

#include <array>
#include <memory>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// Where a fill starts: horizontal fills from Left or Right, vertical ones from Bottom or Top
// (another origin counts as Left or Bottom); a radial fill starts at the middle of that side.
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite drawn in the element's rectangle, tinted by its colour. A filled image shows only
// the fill amount (0..1) of itself: a strip for horizontal and vertical fills, a sector of
// fillAmount × 360 degrees for a radial one.
class Image : public Graphic {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<const Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // Draw the sprite at its own aspect ratio, as large as fits, placed by the element's pivot.
    bool preserveAspect = false;

    float FillAmount() const;
    // Clamped to 0..1 (a value that is not a number counts as 0).
    void SetFillAmount(float amount);

    // The part of the element a linear fill shows, as fractions of its rectangle (all of it
    // for a simple image or a radial fill).
    Rect VisibleFraction() const;
    // The rectangle the sprite is drawn in, in the element's own units (see preserveAspect).
    Rect DrawLocalRect();
    // The drawn part (aspect and linear fill applied) in screen pixels: bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector2, 4> VisibleScreenCorners();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
