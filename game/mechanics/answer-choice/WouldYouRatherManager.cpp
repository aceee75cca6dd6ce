/*
 * Takes the first submitted option as the answer and wins with it, whichever it is. OnStart
 * subscribes to the options, and the first submission unsubscribes from them before anything else
 * happens, so no flag is needed to remember that a choice was made.
 */
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"

namespace InGame::WYR {

void WouldYouRatherManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<WouldYouRatherManager, MiniGameManager>("WouldYouRatherManager")
        .Field("options", &WouldYouRatherManager::options);
}

void WouldYouRatherManager::OnStart() {
    for (const Engine::Handle<TappedPuzzleAnswer>& handle : options) {
        if (TappedPuzzleAnswer* option = handle.Get()) {
            option->OnAnswerSubmitted.Subscribe<WouldYouRatherManager>(
                this, &WouldYouRatherManager::OnAnswerSubmitted);
        } else {
            // A missing option is only reported; the others can still be chosen.
            Engine::Log::Error("WouldYouRatherManager: an option of its list is missing", Object().Name());
        }
    }
}

void WouldYouRatherManager::OnAnswerSubmitted(PuzzleAnswer& selection) {
    // Comes before the feedback and the win, so that nothing they set off can submit a second
    // choice to this manager.
    StopListening();
    selection.AnimateRight();
    PlayCorrectFX();
    Win();
}

void WouldYouRatherManager::StopListening() {
    for (const Engine::Handle<TappedPuzzleAnswer>& handle : options) {
        if (TappedPuzzleAnswer* option = handle.Get()) {
            option->OnAnswerSubmitted.Unsubscribe<WouldYouRatherManager>(
                this, &WouldYouRatherManager::OnAnswerSubmitted);
        }
    }
}

}  // namespace InGame::WYR
