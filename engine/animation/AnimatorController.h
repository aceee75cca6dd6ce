#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/core/Asset.h"

namespace Engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

// A named input of a controller with its starting value (the one matching its type is used).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    std::int32_t defaultInt = 0;
    float defaultFloat = 0.0f;
};

// A state plays one clip (or none) at a speed relative to the animator's.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    double speed = 1.0;
};

// A state machine of animation: parameters, states, a default state and the transitions between
// them. Plain data shared by every animator that uses it; each animator keeps its own parameter
// values and current state. States, parameters and transitions refer to each other by name.
class AnimatorController : public Asset {
public:
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddInt(std::string name, std::int32_t value = 0);
    AnimatorController& AddFloat(std::string name, float value = 0.0f);
    AnimatorController& AddParameter(AnimatorParameter parameter);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(std::string_view name) const;

    // The first state added becomes the default state unless one is set.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                                 double speed = 1.0);
    const std::vector<AnimatorState>& States() const { return states_; }
    const AnimatorState* FindState(std::string_view name) const;
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    // The state set as default, else the first state; nullptr without states.
    const AnimatorState* DefaultState() const;
    const std::string& DefaultStateName() const { return defaultState_; }

    // The references stay valid until the next transition is added.
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    AnimatorTransition& AddTransition(AnimatorTransition transition);
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

    // What is wrong with the data, one line each (unknown states and parameters, conditions that
    // do not fit their parameter's type, transitions that could never fire, duplicate names).
    std::vector<std::string> Problems() const;

private:
    std::vector<std::string> TransitionProblems(const AnimatorTransition& transition) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::string defaultState_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace Engine
