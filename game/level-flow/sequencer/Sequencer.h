#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/level-flow/sequencer/ISequencer.h"

namespace Quorvel::Sequences::Detail {

class SequenceStep;

// Runs its steps one after another, each starting when the previous one ends. Steps that end at
// once run as one call chain within the same frame; the chain waits at the first step that ends
// later. The sequencer listens only to the step it is running now, so a restart (or a step's late
// end after one) never moves the sequence on from a step it has left. Any SequenceStep subclass
// can be a step.
class Sequencer : public Engine::Component, public ISequencer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    bool playSequenceOnStart = false;
    std::vector<Engine::Handle<SequenceStep>> steps;
    // The running step.
    std::int32_t stepIndex = 0;

    // Starts from the first step, also while a run is under way.
    void StartSequence() override;
    virtual void OnFinishStep(SequenceStep& finishedStep);
    // Called when the last step has ended (or at once for an empty list); a hook for subclasses.
    virtual void EndSequence() {}

protected:
    void OnStart() override;
    void OnDestroying() override { StopListening(); }

private:
    // Runs the first present step from `index` on, or ends the sequence.
    void RunFrom(std::int32_t index);
    void StopListening();

    Engine::Handle<SequenceStep> running_;
};

}  // namespace Quorvel::Sequences::Detail
