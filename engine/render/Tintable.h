#pragma once

#include "engine/core/math/Color.h"

namespace Engine {

// Something drawn with a colour that animations and tweens can change: sprite renderers, line
// renderers, UI images and labels. Opacity is the colour's alpha.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color GetTint() const = 0;
    virtual void SetTint(Color color) = 0;
};

}  // namespace Engine
