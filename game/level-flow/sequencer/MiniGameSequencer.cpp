/*
 * Ties a sequencer to one of the level manager's two events: OnStart reads sequenceType once and
 * subscribes StartSequence to the matching event. Changing sequenceType after that has no effect
 * on the subscription.
 */
#include "game/level-flow/sequencer/MiniGameSequencer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/MiniGameManager.h"

namespace Quorvel::Sequences::Detail {

void MiniGameSequencer::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<GameSequenceType>::Set(
        {{GameSequenceType::win, "win"}, {GameSequenceType::lose, "lose"}});
    registry.Register<MiniGameSequencer, Sequencer>("MiniGameSequencer")
        .Injected("gameManager", &MiniGameSequencer::gameManager)
        .Field("sequenceType", &MiniGameSequencer::sequenceType);
}

// Replaces the base OnStart without calling it, which is why playSequenceOnStart has no effect
// here.
void MiniGameSequencer::OnStart() {
    MiniGameManager* manager = gameManager.Get();
    if (manager == nullptr) {
        Engine::Log::Error("MiniGameSequencer has no level manager: its sequence never starts",
                           Object().Name());
        return;
    }
    switch (sequenceType) {
        case GameSequenceType::win:
            // StartSequence is virtual, so a subclass that overrides it gets its own version
            // called by the event.
            manager->OnLevelCompleted.Subscribe<Sequencer>(this, &Sequencer::StartSequence);
            break;
        case GameSequenceType::lose:
            manager->OnLevelFailed.Subscribe<Sequencer>(this, &Sequencer::StartSequence);
            break;
        default:
            break;  // any other kind follows nothing
    }
}

}  // namespace Quorvel::Sequences::Detail
