/*
 * Applies three lists in a fixed order: enable, disable, toggle. An object in several lists gets
 * each change in turn, so one that is both enabled and disabled ends up switched off.
 */
#include "game/level-flow/sequencer/ToggleObjectsStep.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Quorvel::Sequences::Detail {

void ToggleObjectsStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ToggleObjectsStep, SequenceStep>("ToggleObjectsStep")
        .Field("objectsToEnable", &ToggleObjectsStep::objectsToEnable)
        .Field("objectsToDisable", &ToggleObjectsStep::objectsToDisable)
        .Field("objectsToToggle", &ToggleObjectsStep::objectsToToggle);
}

void ToggleObjectsStep::ExcecuteStep() {
    // A hook run by a switch may destroy later objects, or this step: every handle is read when
    // its turn comes.
    const Engine::Handle<Engine::Component> self(this);
    const auto each = [&self](const std::vector<Engine::Handle<Engine::SceneObject>>& objects, auto change) {
        // The self check comes first because the lists are members of this step and must not be
        // read once it is destroyed.
        for (std::size_t i = 0; self != nullptr && i < objects.size(); ++i) {
            if (Engine::SceneObject* target = objects[i].Get()) {
                change(*target);
            }
        }
    };
    each(objectsToEnable, [](Engine::SceneObject& target) { target.SetActive(true); });
    each(objectsToDisable, [](Engine::SceneObject& target) { target.SetActive(false); });
    // The state is read when the object's turn comes, so an object the first list has just made
    // active in the hierarchy is switched off again here.
    each(objectsToToggle, [](Engine::SceneObject& target) { target.SetActive(!target.ActiveInHierarchy()); });
    if (self != nullptr) {
        EndStep();
    }
}

}  // namespace Quorvel::Sequences::Detail
