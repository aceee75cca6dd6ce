/*
 * Asks the injected scene manager for a reload and leaves StepEnded unraised on both branches, so
 * steps listed after this one in a sequence are not started by it. Anything that must happen
 * before the reload belongs earlier in the list.
 */
#include "game/level-flow/sequencer/ReloadSceneStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/GameSceneManager.h"

namespace Quorvel::Sequences::Detail {

void ReloadSceneStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ReloadSceneStep, SequenceStep>("ReloadSceneStep")
        .Injected("sceneManager", &ReloadSceneStep::sceneManager);
}

void ReloadSceneStep::ExcecuteStep() {
    if (GameSceneManager* scenes = sceneManager.Get()) {
        scenes->ReloadScene();
    } else {
        Engine::Log::Error("ReloadSceneStep has no scene manager: the sequence stops here", Object().Name());
    }
}

}  // namespace Quorvel::Sequences::Detail
