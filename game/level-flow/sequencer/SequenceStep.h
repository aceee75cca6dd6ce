#pragma once

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"

namespace Quorvel::Sequences::Detail {

// One step of a sequence, placed in the scene by a designer. A kind does its work in
// ExcecuteStep and calls EndStep when it is over: at once (a sound), later (a delay, a fade) or
// never (a scene reload). A kind that ends later drops its previous run when it is started again,
// so that only the latest run can end it.
class SequenceStep : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<SequenceStep&> StepEnded;

    virtual void StartStep();
    // Announces the end of the step to whoever runs it.
    void EndStep();

protected:
    virtual void ExcecuteStep() = 0;
};

}  // namespace Quorvel::Sequences::Detail
