#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/TaskRecord.h"
#include "engine/tween/Ease.h"

namespace Engine {

// One tween: the value it drives on its target, its timing and its callbacks. The tween system
// owns it; TweenHandle observes it.
class TweenState : public Anchored {
public:
    // Writes the value for an eased share of the way (exactly 1 at the end).
    using Apply = std::function<void(float eased)>;
    // Reads the start value when the tween starts (after its delay) and returns the writer.
    using Begin = std::function<Apply()>;

    TweenState(Handle<Anchored> target, Begin begin, double duration, std::int64_t startFrame);

    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(double seconds) { delay_ = seconds > 0.0 ? seconds : 0.0; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    const Anchored* Target() const { return target_.Get(); }
    bool Ended() const { return ended_; }
    // Neither completed, stopped nor bereft of its target.
    bool IsRunning() const { return !ended_ && target_ != nullptr; }

    // One tween phase. Time counts from the frame the tween was started in, so a tween started
    // before this frame's phase moves by 0 in it and a tween of 0 seconds completes there.
    void Advance(const Time& time);
    // Ends it where it is: no completion callback. Tasks awaiting it resume.
    void Stop();

    // A task awaiting the tween's end (completed, stopped or dead).
    void AddAwaiter(TaskRecordPtr task, std::coroutine_handle<> waiting);

private:
    void End();

    Handle<Anchored> target_;
    Begin begin_;
    Apply apply_;
    double duration_;
    std::int64_t startFrame_;
    double delay_ = 0.0;
    double elapsed_ = 0.0;
    Ease ease_ = kDefaultEase;
    bool unscaled_ = false;
    bool started_ = false;
    bool ended_ = false;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::vector<std::pair<TaskRecordPtr, std::coroutine_handle<>>> awaiters_;
};

}  // namespace Engine
