#pragma once

#include <coroutine>
#include <cstddef>
#include <utility>

#include "engine/core/tasks/TaskFramePool.h"
#include "engine/core/tasks/TaskRecord.h"

namespace Engine {

// A resumable task: a C++20 coroutine that the frame loop advances. Write it as a function
// returning Task that uses co_await NextFrame(), Delay(s), DelayRealtime(s), EndOfFrame(),
// Until(predicate), co_await otherTask (runs it as a nested step) or co_await someTaskHandle.
//
// A Task does nothing until it is started (Component::StartTask, World::StartTask) or awaited by
// another task; starting runs it inside the starting call up to its first wait.
class Task {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoroutineHandle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRecord* record = nullptr;
        std::coroutine_handle<> continuation;  // the task awaiting this nested one

        Task get_return_object() { return Task(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Stops the whole task and logs the exception; the game goes on.
        void unhandled_exception();

        // Frames come from the task pool, close to the frames of the other tasks.
        static void* operator new(std::size_t size) { return TaskFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            TaskFramePool::Free(frame, size);
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a task runs it as a nested step of the awaiting one; the awaiting task resumes as
    // soon as it ends, in the same call.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(CoroutineHandle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class TaskScheduler;
    explicit Task(CoroutineHandle handle) : handle_(handle) {}
    CoroutineHandle Release() { return std::exchange(handle_, {}); }

    CoroutineHandle handle_;
};

}  // namespace Engine
