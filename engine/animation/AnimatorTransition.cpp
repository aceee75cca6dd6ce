/*
 * Builds the conditions and settings of a transition as plain data; nothing here tests a
 * parameter. The condition factories fill only the fields their mode uses and leave the rest at
 * their defaults. The transition setters return the transition itself, so a rule can be written as
 * one chain.
 */
#include "engine/animation/AnimatorTransition.h"

#include <utility>

namespace Engine {
namespace {

AnimatorCondition Compare(std::string name, AnimatorConditionMode mode, double value) {
    AnimatorCondition condition;
    condition.parameter = std::move(name);
    condition.mode = mode;
    condition.threshold = value;
    return condition;
}

}  // namespace

AnimatorCondition AnimatorCondition::Trigger(std::string name) {
    AnimatorCondition condition;
    condition.parameter = std::move(name);
    condition.mode = AnimatorConditionMode::TriggerSet;
    return condition;
}

AnimatorCondition AnimatorCondition::Bool(std::string name, bool value) {
    AnimatorCondition condition;
    condition.parameter = std::move(name);
    condition.mode = AnimatorConditionMode::BoolIs;
    condition.flag = value;
    return condition;
}

// The threshold is a double whatever the parameter's type, and a double holds every 32-bit integer
// exactly.
AnimatorCondition AnimatorCondition::Greater(std::string name, double value) {
    return Compare(std::move(name), AnimatorConditionMode::Greater, value);
}

AnimatorCondition AnimatorCondition::Less(std::string name, double value) {
    return Compare(std::move(name), AnimatorConditionMode::Less, value);
}

AnimatorCondition AnimatorCondition::Equal(std::string name, double value) {
    return Compare(std::move(name), AnimatorConditionMode::Equal, value);
}

AnimatorCondition AnimatorCondition::NotEqual(std::string name, double value) {
    return Compare(std::move(name), AnimatorConditionMode::NotEqual, value);
}

// Conditions add up: each call appends one more that must hold, in call order, and repeats are
// kept.
AnimatorTransition& AnimatorTransition::When(AnimatorCondition condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

// Unlike a condition, a second exit time replaces the first.
AnimatorTransition& AnimatorTransition::AtExitTime(double normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

}  // namespace Engine
