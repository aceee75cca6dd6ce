/*
 * Builds and looks up the description of a state machine: parameters, states and the transitions
 * between them, which refer to each other by name. The Add functions append without checking, so
 * entries can be added in any order. Problems() checks the finished whole and returns readable
 * messages instead of failing, and the animator logs them when it takes the controller over.
 * Playing state lives in the animator, which reads the controller through a pointer to const.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

#include "engine/core/reflection/EnumNames.h"

namespace Engine {
namespace {

// Ordering and equality tests take both numeric types, while triggers and bools each have a single
// mode of their own. A mode outside the enumeration fits nothing.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::TriggerSet:
            return type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::BoolIs:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
        case AnimatorConditionMode::Equal:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    }
    return false;
}

// Gives the start of a problem message, such as: the transition from any state to 'Hit'. The
// source is quoted only when it is a real state name.
std::string Describe(const AnimatorTransition& transition) {
    return "the transition from " +
           (transition.fromAnyState ? std::string("any state") : "'" + transition.from + "'") + " to '" +
           transition.to + "'";
}

}  // namespace

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    AnimatorParameter parameter{std::move(name), AnimatorParameterType::Bool};
    parameter.defaultBool = value;
    return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddInt(std::string name, std::int32_t value) {
    AnimatorParameter parameter{std::move(name), AnimatorParameterType::Int};
    parameter.defaultInt = value;
    return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    AnimatorParameter parameter{std::move(name), AnimatorParameterType::Float};
    parameter.defaultFloat = value;
    return AddParameter(std::move(parameter));
}

// A repeated name is stored as well. FindParameter() then returns the first entry, and Problems()
// reports the repeat.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

// A null clip is allowed: the animator treats such a state as having no events, no tracks and a
// normalized time of 1.
AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 double speed) {
    states_.push_back(AnimatorState{std::move(name), std::move(clip), speed});
    return *this;
}

// Returns the first match, so a second state of the same name cannot be reached by name. The
// pointer refers to the controller's own entry and must not outlive it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : states_) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState_.empty()) {
        // A default that is named but does not exist gives null, not the first state. The animator
        // then enters no state by itself and applies nothing until Play() is called.
        return FindState(defaultState_);
    }
    return states_.empty() ? nullptr : &states_.front();
}

// Returns the stored transition so the caller can go on to set its exit time or conditions. Left
// with neither, it is passed over by the animator.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    return AddTransition(std::move(transition));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorTransition transition;
    // `from` stays empty here and is not consulted, since the flag is tested before it wherever
    // the source matters.
    transition.fromAnyState = true;
    transition.to = std::move(to);
    return AddTransition(std::move(transition));
}

AnimatorTransition& AnimatorController::AddTransition(AnimatorTransition transition) {
    return transitions_.emplace_back(std::move(transition));
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    // The views point into the stored names, which is fine because nothing changes the lists
    // during this const call.
    std::set<std::string_view> names;
    for (const AnimatorParameter& parameter : parameters_) {
        if (!names.insert(parameter.name).second) {
            problems.push_back("the parameter '" + parameter.name + "' is declared twice");
        }
    }
    // Parameters and states are separate name spaces, so a state may share its name with a
    // parameter.
    names.clear();
    for (const AnimatorState& state : states_) {
        if (!names.insert(state.name).second) {
            problems.push_back("the state '" + state.name + "' is declared twice");
        }
    }
    if (!defaultState_.empty() && FindState(defaultState_) == nullptr) {
        problems.push_back("the default state '" + defaultState_ + "' does not exist");
    }
    for (const AnimatorTransition& transition : transitions_) {
        for (std::string& problem : TransitionProblems(transition)) {
            problems.push_back(std::move(problem));
        }
    }
    return problems;
}

// The checks are independent, so one transition can yield several messages, for example an unknown
// source together with an unknown parameter. An empty result means that none of them found
// anything.
std::vector<std::string> AnimatorController::TransitionProblems(const AnimatorTransition& transition) const {
    std::vector<std::string> problems;
    const std::string what = Describe(transition);
    if (!transition.fromAnyState && FindState(transition.from) == nullptr) {
        problems.push_back(what + " starts from an unknown state");
    }
    if (FindState(transition.to) == nullptr) {
        problems.push_back(what + " leads to an unknown state");
    }
    if (!transition.exitTime && transition.conditions.empty()) {
        problems.push_back(what + " has neither an exit time nor a condition and never fires");
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorParameter* parameter = FindParameter(condition.parameter);
        // The missing parameter is handled first because the kind check reads its type.
        if (parameter == nullptr) {
            problems.push_back(what + " tests the unknown parameter '" + condition.parameter + "'");
        } else if (!Fits(condition.mode, parameter->type)) {
            problems.push_back(what + " tests the parameter '" + condition.parameter + "' as " +
                               EnumNames<AnimatorConditionMode>::Name(condition.mode).value_or("?") +
                               ", which its " +
                               EnumNames<AnimatorParameterType>::Name(parameter->type).value_or("?") +
                               " type does not allow");
        }
    }
    return problems;
}

}  // namespace Engine
