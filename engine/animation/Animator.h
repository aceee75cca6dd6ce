#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays an animator controller on its object: keeps the parameter values and the current state,
// and every frame advances the state's clip (scaled game time, or unscaled with
// `useUnscaledTime`), fires the clip events it crosses, takes at most one transition and applies
// the clip's tracks to the object and its children. A disabled animator neither advances nor
// applies, but its parameters can still be set. The state and parameters are kept while the
// object is inactive; assigning another controller starts over from its defaults.
class Animator : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<const AnimatorController> controller;
    // Multiplies every state's speed; negative speeds count as 0.
    double speed = 1.0;
    bool useUnscaledTime = false;

    // Unknown parameters and parameters of another type are logged and ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, std::int32_t value);
    void SetFloat(const std::string& name, float value);
    // SetBool for calls by name, which carry a single argument.
    void SetBoolTrue(const std::string& name) { SetBool(name, true); }
    void SetBoolFalse(const std::string& name) { SetBool(name, false); }

    // Unknown parameters are logged and read as false or 0.
    bool IsTriggerSet(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    std::int32_t GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool HasParameter(std::string_view name) const;

    // Switches to the state at once, from its start (also when it is the current one); its
    // time-0 events fire at the animator's next frame. An unknown state is logged and ignored.
    void Play(const std::string& stateName);

    // "" until the animator's first frame entered the default state.
    const std::string& CurrentStateName() const { return currentState_; }
    bool IsInState(std::string_view name) const { return currentState_ == name; }
    // Seconds played in the current state, loops counting.
    double StateTime() const { return stateTime_; }
    // The state's played time in lengths of its clip (1.5: half-way through a second loop);
    // 1 for a state without clip or with an empty one.
    double NormalizedTime() const;

protected:
    void OnFrame() override;

private:
    using Slot = AnimatorParameters::Slot;

    const AnimatorParameters& Parameters() const;
    AnimatorParameters& Parameters();
    bool Usable(const Slot* slot, const std::string& name, AnimatorParameterType type,
                std::string_view operation) const;
    Slot* Writable(const std::string& name, AnimatorParameterType type, std::string_view operation);
    const Slot* Readable(const std::string& name, AnimatorParameterType type,
                         std::string_view operation) const;
    void SyncStateMachine();
    const AnimatorState* CurrentState() const;
    void EnterState(const AnimatorState& state);
    bool Advance(const AnimatorState& state, double delta);
    const AnimatorTransition* ChooseTransition(const AnimatorState& state) const;
    void ResolveTargets(const AnimationClip& clip);
    bool Apply(const AnimationClip& clip);

    // The parameters follow `controller` lazily, also from const readers.
    mutable AnimatorParameters parameters_;
    mutable std::shared_ptr<const AnimatorController> parametersOf_;
    std::shared_ptr<const AnimatorController> stateMachineOf_;
    std::string currentState_;
    double stateTime_ = 0.0;
    bool stateStarted_ = false;
    std::uint64_t stateSerial_ = 0;
    std::vector<Handle<SceneObject>> targets_;
    std::set<std::string> reportedTargets_;
};

}  // namespace Engine
