#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/tasks/Task.h"

namespace Engine {

// What a task can wait for. A wait begun during frame N is first checked at the task phase of
// frame N + 1; a wait of t seconds ends at the first such check at which at least t seconds of
// its clock have passed.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

class WaitAwaiter {
public:
    WaitAwaiter(WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
    explicit WaitAwaiter(std::function<bool()> predicate)
        : kind_(WaitKind::Until), predicate_(std::move(predicate)) {}

    // Until() whose condition already holds does not wait at all.
    bool await_ready() const { return kind_ == WaitKind::Until && (!predicate_ || predicate_()); }
    void await_suspend(Task::CoroutineHandle waiting);
    void await_resume() const noexcept {}

private:
    WaitKind kind_;
    double seconds_ = 0.0;
    std::function<bool()> predicate_;
};

// The wait of NextFrame(), the most common one, without the others' state.
class NextFrameAwaiter {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::CoroutineHandle waiting);
    void await_resume() const noexcept {}
};

// Resumes at the next frame's task phase.
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Seconds of scaled game time: a time scale of 0 freezes the wait.
inline WaitAwaiter Delay(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
// Seconds of real time, whatever the time scale.
inline WaitAwaiter DelayRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
// Resumes after the frame's render, before deferred destroys.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
// A condition Until keeps: a named callable (an lvalue) that tells whether to go on.
template <class Predicate>
concept NamedCondition = std::is_lvalue_reference_v<Predicate> && std::is_invocable_r_v<bool, Predicate>;

// Resumes at the first task phase at which the condition holds. The condition is a named callable,
// copied into the wait:
//   const auto loaded = [this] { return loaded_; };
//   co_await Engine::Until(loaded);
// g++ 12 destroys a lambda written inside a co_await expression twice, which frees what it
// captured twice; so a temporary condition does not compile (the deleted overload below).
template <NamedCondition Predicate>
WaitAwaiter Until(Predicate&& predicate) {
    return WaitAwaiter(std::function<bool()>(predicate));
}
template <class Predicate>
WaitAwaiter Until(Predicate&& predicate) = delete;

}  // namespace Engine
