#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "engine/core/tasks/Waits.h"

namespace Engine {

// Runs resumable tasks: starts them, keeps their waits, resumes them at the task phase and at
// the end of the frame, and stops them with their owner. No task is resumed after it was stopped.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task up to its first wait inside this call. The owner's tasks stop when the
    // owner's object is deactivated or destroyed; a task without owner runs until it ends.
    TaskHandle Start(Task task, Component* owner);
    void Stop(TaskRecord& record);
    void StopAll(Component& owner);

    // Frame phases. BeginFrame marks the frame's start: next-frame waits begun before it are due
    // at this frame's task phase, those begun after it (before the task phase) at the next one.
    void BeginFrame() { dueFrameWaits_ = nextFrame_.count; }
    void RunFramePhase();
    void RunEndOfFramePhase();

    // Called by the awaiters of Waits.h and TaskHandle.
    void AddWait(TaskRecord& record, std::coroutine_handle<> waiting, WaitKind kind, double seconds,
                 const std::function<bool()>* predicate);
    void AddNextFrameWait(TaskRecord& record, std::coroutine_handle<> waiting);
    void Resume(TaskRecord& record, std::coroutine_handle<> handle);

    std::size_t WaitingCount() const {
        return nextFrame_.count + waits_.size() + incoming_.size() + endOfFrame_.size();
    }

private:
    struct Wait {
        TaskRecordPtr record;
        std::coroutine_handle<> handle;
        WaitKind kind;
        double until;
        const std::function<bool()>* predicate;
        std::int64_t frame;
    };

    // A next-frame wait: only what its resumption needs. It holds one reference on its record
    // (TaskRecordPtr::Share), so the lists are plain memory: adding a wait is a few stores and a
    // resumed list needs no walk. Whether it is due needs no frame number either: the waits begun
    // before the frame started are the first ones of the list (dueFrameWaits_).
    struct FrameWait {
        TaskRecord* record;
        std::coroutine_handle<> handle;
    };
    // Next-frame waits in the order they began, used up to a count and grown out of line.
    struct FrameWaitList {
        std::unique_ptr<FrameWait[]> waits;
        std::size_t count = 0;
        std::size_t room = 0;

        void Push(const FrameWait& wait) {
            if (count == room) [[unlikely]] {
                GrowAndPush(wait);
                return;
            }
            waits[count++] = wait;
        }
        [[gnu::noinline]] void GrowAndPush(FrameWait wait);
    };

    bool Due(const Wait& wait) const;
    // Resume for a caller whose wait entry keeps the record alive throughout.
    void ResumeHeld(TaskRecord& record, std::coroutine_handle<> handle);
    void Finish(TaskRecord& record);

    const Time& time_;
    // Next-frame waits are the common case: two lists swapped each frame, never sorted.
    FrameWaitList nextFrame_;
    FrameWaitList nextFrameRunning_;
    std::size_t dueFrameWaits_ = 0;
    std::vector<Wait> waits_;
    std::vector<Wait> incoming_;
    std::vector<Wait> endOfFrame_;
    std::vector<Wait> endOfFrameRunning_;
    std::vector<TaskRecordPtr> ownerless_;
};

}  // namespace Engine
