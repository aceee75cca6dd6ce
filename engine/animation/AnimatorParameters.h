#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace Engine {

// The parameter values of one animator, started from its controller's declarations.
class AnimatorParameters {
public:
    struct Slot {
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        bool flag = false;  // a trigger's or a bool's value
        std::int32_t integer = 0;
        float real = 0.0f;
    };

    // Every parameter of the controller at its default (none without a controller).
    void Reset(const AnimatorController* controller);

    Slot* Find(std::string_view name);
    const Slot* Find(std::string_view name) const;

    // Whether the condition holds; an unknown parameter or a test unfit for its type fails.
    bool Holds(const AnimatorCondition& condition) const;
    bool AllHold(const AnimatorTransition& transition) const;
    // Clears the triggers the transition tests (it fired).
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace Engine
