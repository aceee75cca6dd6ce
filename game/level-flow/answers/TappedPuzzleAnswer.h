#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/answers/PuzzleAnswer.h"

class TappableObject;

// An answer submitted, as right, by every tap of its tappable object.
class TappedPuzzleAnswer : public PuzzleAnswer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<TappableObject> tappableObject;

protected:
    void OnStart() override;

private:
    void Tapped(TappableObject& tapped);
};
