#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorConditionMode {
    TriggerSet,  // the trigger is set
    BoolIs,      // the bool equals `flag`
    Greater,     // the int or float is greater than `threshold`
    Less,        // ... less than `threshold`
    Equal,       // ... equal to `threshold`
    NotEqual,    // ... not equal to `threshold`
};

// One test of a parameter that a transition requires.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
    bool flag = true;
    double threshold = 0.0;

    static AnimatorCondition Trigger(std::string name);
    static AnimatorCondition Bool(std::string name, bool value);
    static AnimatorCondition Greater(std::string name, double value);
    static AnimatorCondition Less(std::string name, double value);
    static AnimatorCondition Equal(std::string name, double value);
    static AnimatorCondition NotEqual(std::string name, double value);
};

// An instant change of state: from the state named `from` (or from any state), to the state named
// `to`, once every condition holds and, with an exit time, once the source state has played that
// many lengths of its clip (1.0: the end of its first pass). A transition needs an exit time or
// at least one condition. The triggers it tests are consumed when it fires.
struct AnimatorTransition {
    std::string from;
    bool fromAnyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<double> exitTime;
    // For transitions from any state: whether they may re-enter the state that is playing.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(AnimatorCondition condition);
    AnimatorTransition& AtExitTime(double normalizedTime);
    AnimatorTransition& ToSelf(bool allowed = true);
};

}  // namespace Engine
