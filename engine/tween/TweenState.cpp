#include "engine/tween/TweenState.h"

#include "engine/core/tasks/TaskScheduler.h"
#include "engine/core/time/Time.h"

namespace Engine {
namespace {

// Frame deltas add up in floating point: ten 0.1-s frames must complete a 1-s tween.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

TweenState::TweenState(Handle<Anchored> target, Begin begin, double duration, std::int64_t startFrame)
    : target_(std::move(target)),
      begin_(std::move(begin)),
      duration_(duration > 0.0 ? duration : 0.0),
      startFrame_(startFrame) {}

void TweenState::Advance(const Time& time) {
    if (ended_) {
        return;
    }
    if (target_ == nullptr) {
        End();  // the target is gone: the tween dies without its callbacks
        return;
    }
    if (time.FrameCount() > startFrame_) {
        elapsed_ += unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime();
    }
    if (!started_) {
        if (elapsed_ + kTimeTolerance < delay_) {
            return;
        }
        started_ = true;
        apply_ = begin_();
    }
    const double run = elapsed_ - delay_;
    const bool done = run + kTimeTolerance >= duration_;
    apply_(done ? 1.0f : ApplyEase(ease_, static_cast<float>(run / duration_)));
    // Callbacks may stop the tween or destroy its target: check before each.
    if (onUpdate_ && IsRunning()) {
        onUpdate_();
    }
    if (!done || !IsRunning()) {
        return;
    }
    ended_ = true;
    if (onComplete_) {
        onComplete_();
    }
    End();
}

void TweenState::Stop() {
    if (!ended_) {
        End();
    }
}

void TweenState::End() {
    ended_ = true;
    const auto awaiters = std::exchange(awaiters_, {});
    for (const auto& [task, waiting] : awaiters) {
        task->scheduler->Resume(*task, waiting);
    }
}

void TweenState::AddAwaiter(TaskRecordPtr task, std::coroutine_handle<> waiting) {
    awaiters_.emplace_back(std::move(task), waiting);
}

}  // namespace Engine
