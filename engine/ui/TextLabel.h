#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text drawn in the element's rectangle: UTF-8 (any script; the back end's fonts cover
// Japanese and Chinese), a font size in canvas units, an alignment inside the rectangle.
class TextLabel : public Graphic {
public:
    static void RegisterType(TypeRegistry& registry);

    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace Engine
