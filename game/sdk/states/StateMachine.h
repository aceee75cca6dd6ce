#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "game/sdk/singletons/SingletonComponent.h"
#include "game/sdk/states/IState.h"

namespace Kavora {

// A stack of screen states for push-and-pop navigation: the top state's screen is the one shown.
// One per scene (the first registers; a later one destroys its own object).
//
// A state on the stack whose component has been destroyed, or a none state, stays on the stack
// like any other but hears no hook in any operation.
class StateMachine : public Utilities::SingletonComponent<StateMachine> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<IState<>>> stateStack;

    std::int32_t Count() const { return static_cast<std::int32_t>(stateStack.size()); }
    // The top state; none when the stack is empty (or its state is destroyed).
    IState<>* CurrentState() const;

    // Suspends the top first, unless suspendCurrState is false (its screen then stays up).
    void PushState(IState<>* state, bool suspendCurrState = true);
    // Leaves the top and resumes the state below it.
    void PopState();
    // Suspends and leaves every state, top first, then enters `state`. useLoading has no effect.
    void SwitchState(IState<>* state, bool useLoading = true);
    // Suspends and leaves the top (if any), then enters `state` in its place.
    void ReplaceState(IState<>* state);
    // Leaves every state, top first, without suspending them, then enters `state`.
    void RefreshWithState(IState<>* state);

private:
    // Pops the top and returns it (none for a destroyed state).
    IState<>* Pop();
    void Enter(IState<>* state);
};

}  // namespace Kavora
