#pragma once

#include <string_view>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

class MiniGameManager;
class PuzzleAnswer;

namespace Autoplay {

// What the physics solvers read of a level: the answer it waits for now and the world controls
// bound to an operation.
class LevelState {
public:
    // The manager has decided the level (or is gone).
    static bool Decided(const Engine::Handle<MiniGameManager>& manager);
    // The sequenced answer the level waits for; none when the manager is not a sequence or done.
    static Engine::Handle<PuzzleAnswer> CurrentAnswer(const Engine::Handle<MiniGameManager>& manager);
    // The object of the area an answer watches (a collision answer's detector); none otherwise.
    static Engine::SceneObject* AreaOf(const PuzzleAnswer& answer);
    // The active control whose press calls `method` on `target`; none when there is no such control.
    static Engine::SceneObject* ControlCalling(Engine::World& world, const Engine::SceneObject& target,
                                               std::string_view method);
};

}  // namespace Autoplay
