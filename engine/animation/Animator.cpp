// The animator: a controller's state machine run each frame, its clips' events fired and their
// tracks applied to the objects below this one.
//
// Sections:
//   properties    finding a track's target, setting one animated property on it
//   registration  the component's fields and the methods action lists and events may call
//   parameters    triggers, bools, whole numbers and floats, checked for their name and type
//   states        taking over a new controller, playing and entering states, the normalized time
//   the frame     time moved on, events fired, the transition chosen, the clip applied
//   tracks        each track's target resolved once per state, the sampled values set on them

#include "engine/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Tintable.h"

namespace Engine {
namespace {

std::string TypeName(AnimatorParameterType type) {
    return EnumNames<AnimatorParameterType>::Name(type).value_or("?");
}

// ---- properties ----

SceneObject* FindTarget(SceneObject& root, const std::string& path) {
    if (path.empty()) {
        return &root;
    }
    Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? &found->Object() : nullptr;
}

// Exact comparison keeps a track that holds a constant value from calling the setter again every
// frame. T is deduced from both values and from the setter, so the three must agree on one
// by-value type.
template <class T>
void SetIfChanged(T current, T wanted, Transform& transform, void (Transform::*set)(T)) {
    if (!(current == wanted)) {
        (transform.*set)(wanted);
    }
}

void ApplyColor(SceneObject& target, Color color) {
    for (Tintable* tintable : target.GetComponents<Tintable>()) {
        tintable->SetTint(color);
    }
}

// Changes only the alpha, so each component keeps its own red, green and blue. ApplyColor()
// replaces the whole tint including alpha, so when one target has both tracks, the later one in
// the clip decides the alpha.
void ApplyOpacity(SceneObject& target, float opacity) {
    for (Tintable* tintable : target.GetComponents<Tintable>()) {
        Color tint = tintable->GetTint();
        tint.a = opacity;
        tintable->SetTint(tint);
    }
}

// Sets one property of the target; a value of the wrong kind (keys edited by hand) is skipped.
// False when it changed the target's activity, which runs hooks.
bool ApplyOne(SceneObject& target, AnimatedProperty property, const AnimationKeyValue& value) {
    Transform& transform = target.GetTransform();
    const auto* vector = std::get_if<Vector3>(&value);
    const auto* number = std::get_if<float>(&value);
    switch (property) {
        case AnimatedProperty::Position:
            if (vector != nullptr) {
                SetIfChanged(transform.LocalPosition(), *vector, transform, &Transform::SetLocalPosition);
            }
            return true;
        case AnimatedProperty::Rotation:
            if (number != nullptr) {
                SetIfChanged(transform.LocalRotation(), *number, transform, &Transform::SetLocalRotation);
            }
            return true;
        case AnimatedProperty::Scale:
            if (vector != nullptr) {
                SetIfChanged(transform.LocalScale(), *vector, transform, &Transform::SetLocalScale);
            }
            return true;
        case AnimatedProperty::Color:
            if (const auto* color = std::get_if<Color>(&value)) {
                ApplyColor(target, *color);
            }
            return true;
        case AnimatedProperty::Opacity:
            if (number != nullptr) {
                ApplyOpacity(target, *number);
            }
            return true;
        case AnimatedProperty::Active:
            // The comparison with the target's own flag limits SetActive() to real changes, so its
            // hooks do not run again on each frame the track holds the same value.
            if (const auto* active = std::get_if<bool>(&value);
                active != nullptr && target.ActiveSelf() != *active) {
                target.SetActive(*active);
                return false;
            }
            return true;
    }
    return true;
}

}  // namespace

// ---- registration ----

void Animator::RegisterType(TypeRegistry& registry) {
    // The controller is registered as a plain field, with no setter that could react to an
    // assignment. Parameters() and SyncStateMachine() therefore notice a new controller by
    // comparing pointers.
    registry.Register<Animator, Component>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("SetBoolTrue", &Animator::SetBoolTrue)
        .Method("SetBoolFalse", &Animator::SetBoolFalse)
        .Method("Play", &Animator::Play);
}

// ---- parameters ----

const AnimatorParameters& Animator::Parameters() const {
    // parametersOf_ is kept apart from stateMachineOf_ so that parameters set between assigning a
    // controller and the next frame survive: SyncStateMachine() starts the states over but leaves
    // the parameters alone. Holding a shared pointer also keeps the old controller's address from
    // being reused by a new one, which would make this comparison miss the change.
    if (parametersOf_ != controller) {
        parametersOf_ = controller;
        parameters_.Reset(controller.get());
    }
    return parameters_;
}

AnimatorParameters& Animator::Parameters() {
    // The const overload does the lazy reset; without as_const this call would pick this same
    // function and recurse without end.
    std::as_const(*this).Parameters();
    return parameters_;
}

bool Animator::Usable(const Slot* slot, const std::string& name, AnimatorParameterType type,
                      std::string_view operation) const {
    if (slot == nullptr) {
        Log::Error("Animator." + std::string(operation) + ": the parameter '" + name + "' does not exist",
                   Object().Name());
        return false;
    }
    if (slot->type != type) {
        Log::Error("Animator." + std::string(operation) + ": the parameter '" + name + "' is a " +
                       TypeName(slot->type) + ", not a " + TypeName(type),
                   Object().Name());
        return false;
    }
    return true;
}

// The slot is meant for use at once, since a later change of controller resets the parameters it
// belongs to.
Animator::Slot* Animator::Writable(const std::string& name, AnimatorParameterType type,
                                   std::string_view operation) {
    Slot* slot = Parameters().Find(name);
    return Usable(slot, name, type, operation) ? slot : nullptr;
}

const Animator::Slot* Animator::Readable(const std::string& name, AnimatorParameterType type,
                                         std::string_view operation) const {
    const Slot* slot = Parameters().Find(name);
    return Usable(slot, name, type, operation) ? slot : nullptr;
}

// Only raises the flag. Nothing changes state until OnFrame() next reaches ChooseTransition().
void Animator::SetTrigger(const std::string& name) {
    if (Slot* slot = Writable(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        slot->flag = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (Slot* slot = Writable(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        slot->flag = false;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Slot* slot = Writable(name, AnimatorParameterType::Bool, "SetBool")) {
        slot->flag = value;
    }
}

void Animator::SetInteger(const std::string& name, std::int32_t value) {
    if (Slot* slot = Writable(name, AnimatorParameterType::Int, "SetInteger")) {
        slot->integer = value;
    }
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Slot* slot = Writable(name, AnimatorParameterType::Float, "SetFloat")) {
        slot->real = value;
    }
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Slot* slot = Readable(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return slot != nullptr && slot->flag;
}

bool Animator::GetBool(const std::string& name) const {
    const Slot* slot = Readable(name, AnimatorParameterType::Bool, "GetBool");
    return slot != nullptr && slot->flag;
}

std::int32_t Animator::GetInteger(const std::string& name) const {
    const Slot* slot = Readable(name, AnimatorParameterType::Int, "GetInteger");
    return slot != nullptr ? slot->integer : 0;
}

float Animator::GetFloat(const std::string& name) const {
    const Slot* slot = Readable(name, AnimatorParameterType::Float, "GetFloat");
    return slot != nullptr ? slot->real : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return Parameters().Find(name) != nullptr;
}

// ---- states ----

void Animator::SyncStateMachine() {
    if (stateMachineOf_ == controller) {
        return;
    }
    stateMachineOf_ = controller;
    // An empty name makes CurrentState() return null, which is how OnFrame() knows to enter the
    // default state. Clearing reportedTargets_ lets missing targets be logged afresh for the new
    // controller, whose problems are logged once here rather than every frame.
    currentState_.clear();
    targets_.clear();
    reportedTargets_.clear();
    if (controller) {
        for (const std::string& problem : controller->Problems()) {
            Log::Error("Animator controller " + controller->AssetPath() + ": " + problem, Object().Name());
        }
    }
}

// The state is stored by name and looked up on demand, so no pointer into a replaced controller is
// kept between frames.
const AnimatorState* Animator::CurrentState() const {
    return controller && !currentState_.empty() ? controller->FindState(currentState_) : nullptr;
}

void Animator::Play(const std::string& stateName) {
    // Has to come before the state is entered. Otherwise the next OnFrame() would still see an
    // unhandled controller change and clear the state just played.
    SyncStateMachine();
    const AnimatorState* state = controller ? controller->FindState(stateName) : nullptr;
    if (state == nullptr) {
        Log::Error("Animator.Play: there is no state '" + stateName + "'", Object().Name());
        return;
    }
    EnterState(*state);
}

void Animator::EnterState(const AnimatorState& state) {
    currentState_ = state.name;
    stateTime_ = 0.0;
    // Makes the next Advance() include the starting time itself, so events at time 0 fire.
    stateStarted_ = false;
    // Counts entries rather than comparing names, so Advance() and Apply() also notice when an
    // event or hook restarts the state that was already current.
    ++stateSerial_;
    // Cleared even when the state has no clip, so the previous state's targets do not linger.
    targets_.clear();
    if (state.clip) {
        ResolveTargets(*state.clip);
    }
}

double Animator::NormalizedTime() const {
    const AnimatorState* state = CurrentState();
    const double length = state != nullptr && state->clip ? state->clip->Length() : 0.0;
    // The fallback of 1.0 counts a state without a playable length as finished, so an exit time of
    // 1 or less is met at once.
    return length > 0.0 ? stateTime_ / length : 1.0;
}

// ---- the frame ----

void Animator::OnFrame() {
    SyncStateMachine();
    if (!controller) {
        return;
    }
    // Events may replace or drop the controller, or destroy this animator: hold what is in use.
    const std::shared_ptr<const AnimatorController> playing = controller;
    const AnimatorState* state = CurrentState();
    if (state == nullptr) {
        state = playing->DefaultState();
        if (state == nullptr) {
            return;
        }
        EnterState(*state);
    }
    const Time& time = GetWorld().GetTime();
    // Each speed is clamped on its own, because two negative speeds would otherwise multiply to a
    // positive one. A frame of 0.02 s at animator speed 2 and state speed 0.5 advances the state
    // by 0.02 s; a negative speed on either side freezes it.
    const double delta = (useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()) *
                         std::max(speed, 0.0) * std::max(state->speed, 0.0);
    // The order of the test matters: when Advance() returns false this animator may be destroyed,
    // and then `controller` must not be read. With a different controller the rest waits for the
    // next frame, which starts that one properly.
    if (!Advance(*state, delta) || controller != playing) {
        return;
    }
    state = CurrentState();  // an event may have played another state
    if (state == nullptr) {
        return;
    }
    if (const AnimatorTransition* transition = ChooseTransition(*state)) {
        const AnimatorState* next = playing->FindState(transition->to);
        // Done before the new state's first events fire below, so a trigger set by one of those
        // events is not consumed along with this transition.
        Parameters().ConsumeTriggers(*transition);
        // Not null, because ChooseTransition() returns only transitions whose destination it has
        // found in this same controller.
        EnterState(*next);
        // A delta of zero fires the events at the new state's start and lets its first pose be
        // applied in this same frame. Time the old state ran past its exit point is not carried
        // over.
        if (!Advance(*next, 0.0) || controller != playing) {
            return;
        }
        state = CurrentState();
        if (state == nullptr) {
            return;
        }
    }
    // Runs after the transition, so the pose shown belongs to the state the frame ended in.
    if (state->clip) {
        Apply(*state->clip);
    }
}

// Moves the state's time on and fires the events crossed. False when this animator must stop
// for the frame (destroyed, disabled or deactivated by an event).
bool Animator::Advance(const AnimatorState& state, double delta) {
    const double from = stateTime_;
    const bool includeFrom = !stateStarted_;
    // Time and start flag are written before any event fires. If an event calls Play(), the values
    // EnterState() sets then stand and are not overwritten on return.
    stateTime_ = from + delta;
    stateStarted_ = true;
    // The copy keeps the clip alive through the events, which may run arbitrary methods on the
    // target.
    const std::shared_ptr<const AnimationClip> clip = state.clip;
    if (!clip) {
        return true;
    }
    const Handle<Animator> self(this);
    const std::uint64_t serial = stateSerial_;
    bool alive = true;
    clip->VisitCrossedEvents(from, stateTime_, includeFrom, [&](const AnimationEvent& event) {
        if (SceneObject* target = FindTarget(Object(), event.target)) {
            target->CallByName(event.method, event.argument, true);
        } else {
            Log::Error("Animator: the clip " + clip->AssetPath() + " calls " + event.method + " on '" +
                           event.target + "', which is not below this object",
                       Object().Name());
        }
        // `self` is tested first, since after an event has destroyed this animator no member may
        // be touched. The same goes for stateSerial_ in the next line, which is read only while
        // `alive` is true.
        alive = self && IsActiveAndEnabled();
        return alive && serial == stateSerial_;
    });
    // Stays true when an event merely played another state; the old clip's remaining events are
    // skipped and OnFrame() goes on with the new state.
    return alive;
}

const AnimatorTransition* Animator::ChooseTransition(const AnimatorState& state) const {
    const double normalized = NormalizedTime();
    const AnimatorParameters& parameters = Parameters();
    // Two passes give any-state transitions priority over those of the current state, wherever
    // they stand in the list. Within a pass the first match in list order wins.
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : controller->Transitions()) {
            if (transition.fromAnyState != anyState) {
                continue;
            }
            // Without the self check, an any-state transition whose condition stays true would
            // restart its own destination every frame.
            if (anyState ? (transition.to == state.name && !transition.canTransitionToSelf)
                         : transition.from != state.name) {
                continue;
            }
            if (!transition.exitTime && transition.conditions.empty()) {
                continue;  // reported as a problem of the controller
            }
            // The exit time is a threshold, not a moment. With 0.9 on a 2 s clip it is met from
            // 1.8 s on, and still at 2.5 s in the second loop, where the normalized time is 1.25.
            if (transition.exitTime && normalized < *transition.exitTime) {
                continue;
            }
            if (parameters.AllHold(transition) && controller->FindState(transition.to) != nullptr) {
                return &transition;
            }
        }
    }
    return nullptr;
}

// ---- tracks ----

void Animator::ResolveTargets(const AnimationClip& clip) {
    targets_.clear();
    for (const AnimationTrack& track : clip.Tracks()) {
        SceneObject* target = FindTarget(Object(), track.target);
        // The set remembers clip and path together, so a missing target is logged once per
        // controller assignment, not on each entry into the state.
        if (target == nullptr && reportedTargets_.insert(clip.AssetPath() + ":" + track.target).second) {
            Log::Error("Animator: the clip " + clip.AssetPath() + " animates '" + track.target +
                           "', which is not below this object",
                       Object().Name());
        }
        // A missing target is stored too, because Apply() pairs targets_[i] with track i and a
        // skipped entry would shift all later ones.
        targets_.emplace_back(target);
    }
}

// Sets every animated property to the clip's value at the current time. False when the hooks of an
// activity change destroyed or stopped this animator or played another state.
bool Animator::Apply(const AnimationClip& clip) {
    const double local = clip.LocalTime(stateTime_);
    const Handle<Animator> self(this);
    const std::uint64_t serial = stateSerial_;
    const auto& tracks = clip.Tracks();
    for (std::size_t i = 0; i < tracks.size() && i < targets_.size(); ++i) {
        SceneObject* target = targets_[i].Get();
        const std::optional<AnimationKeyValue> value =
            target != nullptr ? tracks[i].Sample(local) : std::nullopt;
        // Covers both a missing target and a track without keys, so `target` can be dereferenced
        // below.
        if (!value) {
            continue;
        }
        // ApplyOne() returns false only after changing an activity flag, so the checks run just
        // when hooks may have interfered. `self` again comes first, before any member is read.
        if (!ApplyOne(*target, tracks[i].property, *value) &&
            (!self || !IsActiveAndEnabled() || serial != stateSerial_)) {
            return false;  // the hooks of an activity change destroyed, stopped or replayed this animator
        }
    }
    return true;
}

}  // namespace Engine
