/*
 * Registers the reflection data of this folder's five component types with the registry it is
 * given. Each class describes its own fields and methods in a static RegisterType, so a new
 * mechanic has to be added to this list too.
 */
#include "game/mechanics/answer-choice/AnswerChoiceTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"
#include "game/mechanics/answer-choice/SequenceDisplay.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"

void RegisterAnswerChoiceTypes(Engine::TypeRegistry& registry) {
    // When BeginModule returns false, none of the five types is registered by this call.
    if (!registry.BeginModule("game/mechanics/answer-choice")) {
        return;
    }
    InGame::MultipleChoice::MultipleChoiceObject::RegisterType(registry);
    InGame::MultipleChoice::MultipleChoiceManager::RegisterType(registry);
    InGame::SequencePuzzle::SequenceDisplay::RegisterType(registry);
    InGame::SequencePuzzle::SequencePuzzleManager::RegisterType(registry);
    InGame::WYR::WouldYouRatherManager::RegisterType(registry);
}
