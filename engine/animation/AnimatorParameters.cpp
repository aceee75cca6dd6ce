/*
 * Keeps one slot per parameter name and evaluates transition conditions against them. Reset fills
 * the slots, Find gives access to change them, and Holds and AllHold only read. Since testing
 * leaves triggers set, several transitions can be tested before ConsumeTriggers is called for the
 * one that fires.
 */
#include "engine/animation/AnimatorParameters.h"

namespace Engine {
namespace {

// Both int32 and float values convert to double exactly, but a threshold is not rounded to float:
// 0.5f equals 0.5, while 0.1f widens to slightly more than 0.1 and counts as greater.
bool Compare(AnimatorConditionMode mode, double value, double threshold) {
    switch (mode) {
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equal:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
        // Holds answers these two modes itself; they are listed to keep the switch complete.
        case AnimatorConditionMode::TriggerSet:
        case AnimatorConditionMode::BoolIs:
            break;
    }
    return false;
}

}  // namespace

void AnimatorParameters::Reset(const AnimatorController* controller) {
    // Clearing comes first so that values and names of an earlier controller do not survive, even
    // when the new one is null.
    slots_.clear();
    if (controller == nullptr) {
        return;
    }
    for (const AnimatorParameter& parameter : controller->Parameters()) {
        Slot slot;
        slot.type = parameter.type;
        // A trigger starts unset even if its declaration has `defaultBool` true.
        slot.flag = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
        slot.integer = parameter.defaultInt;
        slot.real = parameter.defaultFloat;
        slots_.emplace(parameter.name, slot);  // a name declared twice keeps its first declaration
    }
}

// The map's transparent comparator allows lookup without building a string. The pointer stays
// valid until the next Reset.
AnimatorParameters::Slot* AnimatorParameters::Find(std::string_view name) {
    const auto found = slots_.find(name);
    return found == slots_.end() ? nullptr : &found->second;
}

const AnimatorParameters::Slot* AnimatorParameters::Find(std::string_view name) const {
    const auto found = slots_.find(name);
    return found == slots_.end() ? nullptr : &found->second;
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const Slot* slot = Find(condition.parameter);
    if (slot == nullptr) {
        return false;
    }
    switch (condition.mode) {
        case AnimatorConditionMode::TriggerSet:
            return slot->type == AnimatorParameterType::Trigger && slot->flag;
        case AnimatorConditionMode::BoolIs:
            // With `condition.flag` false this holds while the bool is false.
            return slot->type == AnimatorParameterType::Bool && slot->flag == condition.flag;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
        case AnimatorConditionMode::Equal:
        case AnimatorConditionMode::NotEqual:
            if (slot->type == AnimatorParameterType::Int) {
                return Compare(condition.mode, slot->integer, condition.threshold);
            }
            if (slot->type == AnimatorParameterType::Float) {
                return Compare(condition.mode, slot->real, condition.threshold);
            }
            return false;
    }
    return false;
}

// Without conditions the result is true, which lets a transition depend on its exit time alone.
bool AnimatorParameters::AllHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) {
            return false;
        }
    }
    return true;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        Slot* slot = Find(condition.parameter);
        // Bools share the `flag` field with triggers, so the type check keeps a tested bool from
        // being cleared.
        if (slot != nullptr && slot->type == AnimatorParameterType::Trigger) {
            slot->flag = false;
        }
    }
}

}  // namespace Engine
