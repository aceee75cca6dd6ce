/*
 * Hides its pictures at start and then follows the sequence manager's right-answer event, showing
 * the picture whose place in the list equals the position announced. It keeps no state of its own
 * beyond the renderers' enabled flags.
 */
#include "game/mechanics/answer-choice/SequenceDisplay.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"

namespace InGame::SequencePuzzle {

void SequenceDisplay::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SequenceDisplay, Engine::Component>("SequenceDisplay")
        .Field("sequenceManager", &SequenceDisplay::sequenceManager)
        .Field("sequenceSprites", &SequenceDisplay::sequenceSprites);
}

void SequenceDisplay::OnStart() {
    // Done before the manager is looked up, so the pictures are hidden even when there is no
    // manager to reveal them.
    for (const Engine::Handle<Engine::SpriteRenderer>& sprite : sequenceSprites) {
        if (Engine::SpriteRenderer* renderer = sprite.Get()) {
            renderer->SetEnabled(false);
        }
    }
    SequencePuzzleManager* manager = sequenceManager.Get();
    if (manager == nullptr) {
        Engine::Log::Error("SequenceDisplay has no sequence manager: no picture is ever shown",
                           Object().Name());
        return;
    }
    manager->OnRightAnswerSubmitted.Subscribe(this, &SequenceDisplay::Reveal);
}

void SequenceDisplay::Reveal(std::int32_t index) {
    // The sign is tested before the cast to an unsigned type. With two pictures, 0 and 1 are in
    // range and 2 is not; a bad position and an empty handle both end in the null check below.
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < sequenceSprites.size();
    Engine::SpriteRenderer* renderer =
        inRange ? sequenceSprites[static_cast<std::size_t>(index)].Get() : nullptr;
    if (renderer == nullptr) {
        Engine::Log::Error("SequenceDisplay has no picture for position " + std::to_string(index),
                           Object().Name());
        return;
    }
    renderer->SetEnabled(true);
}

}  // namespace InGame::SequencePuzzle
