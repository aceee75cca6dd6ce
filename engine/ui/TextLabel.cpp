/*
 * Describes the text label to the type registry, as a `Graphic` with three fields and one method
 * that can be reached by name.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void TextLabel::RegisterType(TypeRegistry& registry) {
    // Pairs each value of `TextAlignment` with its name; a value added to the enum needs its pair
    // here too. The names are set before the `alignment` field that uses the enum is registered.
    EnumNames<TextAlignment>::Set({{TextAlignment::UpperLeft, "UpperLeft"},
                                   {TextAlignment::UpperCenter, "UpperCenter"},
                                   {TextAlignment::UpperRight, "UpperRight"},
                                   {TextAlignment::MiddleLeft, "MiddleLeft"},
                                   {TextAlignment::MiddleCenter, "MiddleCenter"},
                                   {TextAlignment::MiddleRight, "MiddleRight"},
                                   {TextAlignment::LowerLeft, "LowerLeft"},
                                   {TextAlignment::LowerCenter, "LowerCenter"},
                                   {TextAlignment::LowerRight, "LowerRight"}});
    registry.Register<TextLabel, Graphic>("TextLabel")
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("alignment", &TextLabel::alignment)
        .Method("SetText", &TextLabel::SetText);
}

}  // namespace Engine
