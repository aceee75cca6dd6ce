/*
 * Hands the registry to the component classes in turn and lets them describe themselves, so a new
 * UI component needs one more call here, placed after that of its base class.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"

namespace Engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // A false answer leaves before the first RegisterType, so a call runs either the whole list or
    // none of it.
    if (!registry.BeginModule("engine/ui")) {
        return;
    }
    UiElement::RegisterType(registry);
    UiGroup::RegisterType(registry);
    Canvas::RegisterType(registry);
    Graphic::RegisterType(registry);
    Image::RegisterType(registry);
    RawImage::RegisterType(registry);
    TextLabel::RegisterType(registry);
    Selectable::RegisterType(registry);
}

}  // namespace Engine
