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

    // Frame phases.
    void RunFramePhase();
    void RunEndOfFramePhase();

    // Called by the awaiters of Waits.h and TaskHandle.
    void AddWait(TaskRecord& record, std::coroutine_handle<> waiting, WaitKind kind, double seconds,
                 const std::function<bool()>* predicate);
    void AddNextFrameWait(TaskRecord& record, std::coroutine_handle<> waiting);
    void Resume(TaskRecord& record, std::coroutine_handle<> handle);

    std::size_t WaitingCount() const {
        return nextFrame_.size() + waits_.size() + incoming_.size() + endOfFrame_.size();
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

    // A next-frame wait: only what its resumption needs.
    struct FrameWait {
        TaskRecordPtr record;
        std::coroutine_handle<> handle;
        std::int64_t frame;
    };

    bool Due(const Wait& wait) const;
    // Resume for a caller whose wait entry keeps the record alive throughout.
    void ResumeHeld(TaskRecord& record, std::coroutine_handle<> handle);
    void Finish(TaskRecord& record);

    const Time& time_;
    // Next-frame waits are the common case: the list is swapped whole each frame, never sorted.
    std::vector<FrameWait> nextFrame_;
    std::vector<FrameWait> nextFrameRunning_;
    FrameWait* resumingFrameWait_ = nullptr;  // the entry RunFramePhase is resuming
    std::vector<Wait> waits_;
    std::vector<Wait> incoming_;
    std::vector<Wait> endOfFrame_;
    std::vector<Wait> endOfFrameRunning_;
    std::vector<TaskRecordPtr> ownerless_;
};

}  // namespace Engine
