/*
 * Fills the name table for the easing curves, once the registry agrees to begin the module.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace Engine {

void RegisterTweenTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine/tween")) {
        return;
    }
    // A new curve needs an entry here: EaseTest walks this table and expects seven entries.
    EnumNames<Ease>::Set({{Ease::Linear, "Linear"},
                          {Ease::InQuad, "InQuad"},
                          {Ease::OutQuad, "OutQuad"},
                          {Ease::InOutQuad, "InOutQuad"},
                          {Ease::InCubic, "InCubic"},
                          {Ease::OutCubic, "OutCubic"},
                          {Ease::InOutCubic, "InOutCubic"}});
}

}  // namespace Engine
