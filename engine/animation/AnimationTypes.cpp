/*
 * Makes the animation module known to reflection: the text names of its enumerations first, then
 * the animator component. The whole step depends on BeginModule(), and when that returns false
 * nothing here is set or registered.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationTrack.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine/animation")) {
        return;
    }
    // These strings are what scene data and clip files use, so changing one changes what stored
    // data has to say. A new enumerator needs its own entry here. The error messages of this
    // module print "?" where no name is found.
    EnumNames<AnimatedProperty>::Set({{AnimatedProperty::Position, "Position"},
                                      {AnimatedProperty::Rotation, "Rotation"},
                                      {AnimatedProperty::Scale, "Scale"},
                                      {AnimatedProperty::Color, "Color"},
                                      {AnimatedProperty::Opacity, "Opacity"},
                                      {AnimatedProperty::Active, "Active"}});
    EnumNames<AnimatorParameterType>::Set({{AnimatorParameterType::Trigger, "Trigger"},
                                           {AnimatorParameterType::Bool, "Bool"},
                                           {AnimatorParameterType::Int, "Int"},
                                           {AnimatorParameterType::Float, "Float"}});
    EnumNames<AnimatorConditionMode>::Set({{AnimatorConditionMode::TriggerSet, "TriggerSet"},
                                           {AnimatorConditionMode::BoolIs, "BoolIs"},
                                           {AnimatorConditionMode::Greater, "Greater"},
                                           {AnimatorConditionMode::Less, "Less"},
                                           {AnimatorConditionMode::Equal, "Equal"},
                                           {AnimatorConditionMode::NotEqual, "NotEqual"}});
    // The component's fields and callable methods are listed in Animator::RegisterType(), next to
    // the code they expose.
    Animator::RegisterType(registry);
}

}  // namespace Engine
