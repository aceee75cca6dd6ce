#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace Engine {

// A weak reference to a started tween: set its options, stop it, ask whether it still runs, or
// await its end from a task (co_await handle). Options are meant to be set right after the tween
// is started, before the next tween phase:
//   tweens.Float(*this, get, set, 1.0f, 0.5).SetEase(Ease::OutCubic).OnComplete([this] { Done(); });
// A default handle, or one whose tween has ended, ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenState& state) : state_(state) {}

    bool IsRunning() const;
    // Ends the tween where it is: its value stays and its completion callback does not run.
    void Stop();

    TweenHandle& SetEase(Ease ease);
    // Seconds (of the tween's own time) before it starts; its start value is read then.
    TweenHandle& SetDelay(double seconds);
    // Unscaled real time: the tween runs on while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // After the value was written, every tween phase in which the tween moved (the last one too).
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Once, after the last update, when the tween reached its end value.
    TweenHandle& OnComplete(std::function<void()> callback);

    // co_await handle resumes the task when the tween completes (after its completion callback),
    // is stopped or dies with its target.
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(Task::CoroutineHandle awaiting) const;
    void await_resume() const noexcept {}

private:
    Handle<TweenState> state_;
};

}  // namespace Engine
