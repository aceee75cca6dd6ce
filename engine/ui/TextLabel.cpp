#include "engine/ui/TextLabel.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const bool named = EnumNames<TextAlignment>::Set({{TextAlignment::UpperLeft, "UpperLeft"},
                                                  {TextAlignment::UpperCenter, "UpperCenter"},
                                                  {TextAlignment::UpperRight, "UpperRight"},
                                                  {TextAlignment::MiddleLeft, "MiddleLeft"},
                                                  {TextAlignment::MiddleCenter, "MiddleCenter"},
                                                  {TextAlignment::MiddleRight, "MiddleRight"},
                                                  {TextAlignment::LowerLeft, "LowerLeft"},
                                                  {TextAlignment::LowerCenter, "LowerCenter"},
                                                  {TextAlignment::LowerRight, "LowerRight"}});

const auto& registered = TypeRegistry::Instance()
                             .Register<TextLabel, Graphic>("TextLabel")
                             .Field("text", &TextLabel::text)
                             .Field("fontSize", &TextLabel::fontSize)
                             .Field("alignment", &TextLabel::alignment)
                             .Method("SetText", &TextLabel::SetText);

}  // namespace

// Out of line, so that every use of the class links this file and its registration.
TextLabel::~TextLabel() = default;

}  // namespace Engine
