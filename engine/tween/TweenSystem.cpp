/*
 * Starts tweens, owns their states and advances them in each tween phase. A starter packs the
 * reading and writing of a value into a Begin callable, which Add stores in a new TweenState. When
 * the delay is over, the state calls it once to capture the start value and from then on calls the
 * writer it returned. Ended states stay in the list until the next phase begins, so code that
 * walks the list must expect them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGroup.h"

namespace Engine {
namespace {

// Returning the end value itself avoids rounding: from 1e8 to 1 in float arithmetic, to - from
// rounds to -1e8 and the sum would end at 0 instead of 1.
float Lerp(float from, float to, float eased) {
    return eased >= 1.0f ? to : from + (to - from) * eased;
}

Vector3 Lerp(Vector3 from, Vector3 to, float eased) {
    return eased >= 1.0f ? to : Vector3::Lerp(from, to, eased);
}

Color Lerp(const Color& from, const Color& to, float eased) {
    return eased >= 1.0f ? to : Color::Lerp(from, to, eased);
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem& TweenSystem::Of(World& world) {
    return world.SystemOf<TweenSystem>();
}

TweenHandle TweenSystem::Add(const Handle<Anchored>& target, TweenState::Begin begin, double duration) {
    // The default handle returned here ignores chained option calls, so callers need no check of
    // their own.
    if (target == nullptr) {
        Log::Error("A tween was not started: its target is missing or destroyed");
        return {};
    }
    // The recorded frame keeps this frame's delta out of the tween: started in frame 2 with 0.1-s
    // frames, it has run 0 s in that frame's phase and 0.1 s in the next. The handle refers to the
    // heap object, so growth of the list doesn't affect it.
    tweens_.push_back(
        std::make_unique<TweenState>(target, std::move(begin), duration, world_.GetTime().FrameCount()));
    return TweenHandle(*tweens_.back());
}

TweenHandle TweenSystem::Float(const Handle<Anchored>& target, std::function<float()> get,
                               std::function<void(float)> set, float to, double duration) {
    if (!get || !set) {
        Log::Error("A float tween was not started: it needs a getter and a setter");
        return {};
    }
    return Add(
        target,
        [get = std::move(get), set = std::move(set), to]() -> TweenState::Apply {
            // Runs when the delay ends, so changes made to the value during the delay count.
            const float from = get();
            return [set, from, to](float eased) { set(Lerp(from, to, eased)); };
        },
        duration);
}

// The raw pointer is followed only while the scene object's handle resolves, because Advance
// checks the target before it reads or writes.
TweenHandle TweenSystem::Position(Transform& transform, Vector3 to, double duration) {
    Transform* moved = &transform;
    return Add(
        Handle<Anchored>(&transform.Object()),
        [moved, to]() -> TweenState::Apply {
            const Vector3 from = moved->Position();
            return [moved, from, to](float eased) { moved->SetPosition(Lerp(from, to, eased)); };
        },
        duration);
}

// Both ends are relative to the parent, so the object still follows a parent that moves meanwhile.
TweenHandle TweenSystem::LocalPosition(Transform& transform, Vector3 to, double duration) {
    Transform* moved = &transform;
    return Add(
        Handle<Anchored>(&transform.Object()),
        [moved, to]() -> TweenState::Apply {
            const Vector3 from = moved->LocalPosition();
            return [moved, from, to](float eased) { moved->SetLocalPosition(Lerp(from, to, eased)); };
        },
        duration);
}

// Target and tintable are the same component seen through two bases: the handle tracks its
// lifetime, the pointer reaches its colour.
TweenHandle TweenSystem::TintOf(const Handle<Anchored>& target, Tintable& tintable, Color to,
                                double duration) {
    Tintable* tinted = &tintable;
    return Add(
        target,
        [tinted, to]() -> TweenState::Apply {
            const Color from = tinted->GetTint();
            // Writes alpha too. If an opacity tween runs on the same component, the tween started
            // later writes last in each phase and decides the alpha.
            return [tinted, from, to](float eased) { tinted->SetTint(Lerp(from, to, eased)); };
        },
        duration);
}

TweenHandle TweenSystem::OpacityOf(const Handle<Anchored>& target, Tintable& tintable, float to,
                                   double duration) {
    Tintable* tinted = &tintable;
    return Add(
        target,
        [tinted, to]() -> TweenState::Apply {
            const float from = tinted->GetTint().a;
            return [tinted, from, to](float eased) {
                Color color = tinted->GetTint();  // other tweens may change the colour meanwhile
                color.a = Lerp(from, to, eased);
                tinted->SetTint(color);
            };
        },
        duration);
}

void TweenSystem::StopAll(const Anchored& target) {
    // By index: a task resumed by a stop may start tweens.
    const std::size_t count = tweens_.size();
    // The fixed count leaves out tweens started by resumed tasks, even on the same target. Stop
    // erases nothing, so the indices stay valid.
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i]->Target() == &target) {
            tweens_[i]->Stop();
        }
    }
}

void TweenSystem::StopAll(const Transform& transform) {
    StopAll(transform.Object());
}

// The list's size would be too high, as it may hold tweens that have ended or lost their target.
std::size_t TweenSystem::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsRunning(); }));
}

void TweenSystem::AdvanceTweens() {
    // States are erased only here, before the walk; erasing one from a callback would destroy it
    // while its own Advance is still running.
    std::erase_if(tweens_, [](const auto& tween) { return tween->Ended(); });
    // Tweens started by callbacks of this phase join at the next one. Walk by index: callbacks
    // may append, and each state stays where it is in memory.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
        tween.Advance(world_.GetTime());
    }
}

}  // namespace Engine

namespace Engine {

// The lambdas refer to the image itself, not to this call's parameter, so they may outlive the
// call. The target handle keeps them from running once the image is gone.
TweenHandle TweenSystem::FillAmount(Image& image, float to, double duration) {
    return Float(
        Handle<Anchored>(&image), [&image] { return image.FillAmount(); },
        [&image](float value) { image.SetFillAmount(value); }, to, duration);
}

TweenHandle TweenSystem::GroupOpacity(UiGroup& group, float to, double duration) {
    return Float(
        Handle<Anchored>(&group), [&group] { return group.Opacity(); },
        [&group](float value) { group.SetOpacity(value); }, to, duration);
}

}  // namespace Engine
