/*
 * Moves screen states on and off a stack and calls their hooks on the way. Pop takes a state off
 * before its hooks run, whereas RefreshWithState calls onExit while the state is still on top.
 * Each operation that brings in a new state ends in Enter.
 */
#include "game/sdk/states/StateMachine.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Kavora {

void StateMachine::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<StateMachine, Engine::Component>("StateMachine")
        .Method("PopState", &StateMachine::PopState);
}

IState<>* StateMachine::CurrentState() const {
    return stateStack.empty() ? nullptr : stateStack.back().Get();
}

// The stack must not be empty: back() and pop_back() have no meaning on an empty vector, so
// callers check first.
IState<>* StateMachine::Pop() {
    IState<>* top = stateStack.back().Get();
    stateStack.pop_back();
    return top;
}

void StateMachine::Enter(IState<>* state) {
    // Stacked before its hook, so CurrentState() inside onEnter is already the new state. A null
    // state is stacked and counted too.
    stateStack.emplace_back(state);
    if (state != nullptr) {
        state->onEnter();
    }
}

void StateMachine::PushState(IState<>* state, bool suspendCurrState) {
    if (IState<>* top = CurrentState(); top != nullptr && suspendCurrState) {
        top->onSuspend();
    }
    Enter(state);
}

void StateMachine::PopState() {
    if (stateStack.empty()) {
        return;
    }
    if (IState<>* left = Pop()) {
        left->onExit();
    }
    if (IState<>* top = CurrentState()) {
        top->onResume();
    }
}

void StateMachine::SwitchState(IState<>* state, bool /*useLoading*/) {
    while (!stateStack.empty()) {
        if (IState<>* left = Pop()) {
            left->onSuspend();
            left->onExit();
        }
    }
    Enter(state);
}

void StateMachine::ReplaceState(IState<>* state) {
    if (!stateStack.empty()) {
        if (IState<>* left = Pop()) {
            left->onSuspend();
            left->onExit();
        }
    }
    Enter(state);
}

void StateMachine::RefreshWithState(IState<>* state) {
    while (!stateStack.empty()) {
        if (IState<>* left = CurrentState()) {
            left->onExit();
        }
        stateStack.pop_back();
    }
    Enter(state);
}

}  // namespace Kavora
