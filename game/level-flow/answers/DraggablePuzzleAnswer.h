#pragma once

#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsFwd.h"
#include "game/level-flow/answers/PuzzleAnswer.h"

namespace Audio {
class AudioManager;
}
class DraggableObject;
class TriggerDetector;

// An object to drag onto its right spot. While it is held, the spot its trigger area enters
// becomes its anchor; every release submits: right when it was dropped on `target`, wrong (with
// the wrong sound) anywhere else, its start spot included. Spots are scene objects, standing for
// their transforms.
class DraggablePuzzleAnswer : public PuzzleAnswer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<DraggableObject> draggable;
    // The trigger area that moves with the dragged object.
    Engine::Handle<TriggerDetector> detector;
    Engine::Handle<Engine::SceneObject> target;
    // The other (wrong) drop spots.
    std::vector<Engine::Handle<Engine::SceneObject>> candidateTargets;
    Engine::Handle<Audio::AudioManager> audioManager;

    // Also sends the object home: its anchor goes back to the default one.
    void AnimateWrong() override;

protected:
    void OnStart() override;

private:
    void Entered(TriggerDetector& area, Engine::Collider& other);
    void Exited(TriggerDetector& area, Engine::Collider& other);
    void Released(DraggableObject& released);
    bool IsSpot(const Engine::SceneObject& object) const;
};
