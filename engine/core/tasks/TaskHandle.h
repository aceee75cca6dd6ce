#pragma once

#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskRecord.h"

namespace Engine {

// A weak reference to a started task: stop it, ask whether it still runs, or await its end from
// another task (co_await handle). A handle never keeps a task running: it only keeps the small
// record that tells whether the task still runs.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(TaskRecordPtr record) : record_(std::move(record)) {}

    // Stops the task: it is never resumed again. Stopping a task from inside itself takes effect
    // at its next wait.
    void Stop();
    bool IsRunning() const;

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Task::CoroutineHandle awaiting);
    void await_resume() const noexcept {}

private:
    TaskRecordPtr record_;
};

}  // namespace Engine
