#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Tintable.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"
#include "engine/ui/UiFwd.h"

namespace Engine {

// The tween library: values that glide from where they are to a target value over a duration.
// Every tween has a target (a component or scene object); a tween whose target is destroyed dies
// silently, without its callbacks. Tweens advance only in the frame's tween phase, on scaled game
// time unless made unscaled; their time counts from the frame they were started in, so a tween of
// 0 seconds completes at the first tween phase after it starts. The easing is kDefaultEase
// (out-quad) unless set. Tweens run on while their target is inactive.
//
//   Engine::TweenSystem::Of(GetWorld())
//       .Position(GetTransform(), anchor, snapDuration)
//       .OnComplete([this] { Arrived(); });
class TweenSystem final : public System {
public:
    explicit TweenSystem(World& world);
    static TweenSystem& Of(World& world);

    // A float read and written through callables, which are called only while the target lives:
    // they may refer to it freely. Also the base of fill-amount and group-opacity tweens.
    TweenHandle Float(const Handle<Anchored>& target, std::function<float()> get,
                      std::function<void(float)> set, float to, double duration);
    // The transform's world position, or its position relative to its parent; the target is the
    // transform's scene object.
    TweenHandle Position(Transform& transform, Vector3 to, double duration);
    TweenHandle LocalPosition(Transform& transform, Vector3 to, double duration);
    // The whole colour (alpha included), or the opacity (alpha) alone, of a tinted component.
    template <class T>
    requires std::derived_from<T, Anchored> && std::derived_from<T, Tintable> TweenHandle
    Tint(T& target, Color to, double duration) {
        return TintOf(Handle<Anchored>(&target), target, to, duration);
    }
    template <class T>
    requires std::derived_from<T, Anchored> && std::derived_from<T, Tintable> TweenHandle
    Opacity(T& target, float to, double duration) {
        return OpacityOf(Handle<Anchored>(&target), target, to, duration);
    }

    // A UI image's fill amount and a UI group's opacity.
    TweenHandle FillAmount(Image& image, float to, double duration);
    TweenHandle GroupOpacity(UiGroup& group, float to, double duration);

    // Stops every tween of the target without completing it (a transform's are its object's).
    void StopAll(const Anchored& target);
    void StopAll(const Transform& transform);
    std::size_t RunningCount() const;

    void AdvanceTweens() override;

private:
    TweenHandle Add(const Handle<Anchored>& target, TweenState::Begin begin, double duration);
    TweenHandle TintOf(const Handle<Anchored>& target, Tintable& tintable, Color to, double duration);
    TweenHandle OpacityOf(const Handle<Anchored>& target, Tintable& tintable, float to, double duration);

    World& world_;
    std::vector<std::unique_ptr<TweenState>> tweens_;
};

}  // namespace Engine
