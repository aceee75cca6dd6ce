/*
 * Forwards each call to the tween's state while the weak handle still resolves, and otherwise does
 * nothing. Setters return the handle either way, so chains work on a default handle too. Awaiting
 * uses the same lookup: an ended tween doesn't suspend the task, a running one records it and
 * resumes it from TweenState::End.
 */
#include "engine/tween/TweenHandle.h"

namespace Engine {

// Both checks are needed: an ended state lives on until TweenSystem erases it in a later tween
// phase.
bool TweenHandle::IsRunning() const {
    const TweenState* state = state_.Get();
    return state != nullptr && state->IsRunning();
}

void TweenHandle::Stop() {
    if (TweenState* state = state_.Get()) {
        state->Stop();
    }
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* state = state_.Get()) {
        state->SetEase(ease);
    }
    return *this;
}

// The delay counts from the tween's start, not from this call; the state turns a negative one into
// 0.
TweenHandle& TweenHandle::SetDelay(double seconds) {
    if (TweenState* state = state_.Get()) {
        state->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenState* state = state_.Get()) {
        state->SetUnscaled(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenState* state = state_.Get()) {
        state->SetOnUpdate(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenState* state = state_.Get()) {
        state->SetOnComplete(std::move(callback));
    }
    return *this;
}

bool TweenHandle::await_suspend(Task::CoroutineHandle awaiting) const {
    TaskRecord* task = awaiting.promise().record;
    if (task->stopRequested) {
        return true;  // the scheduler ends a stopped task as soon as control comes back
    }
    TweenState* state = state_.Get();
    // False resumes the task at once. Without this check, a task added to an ended state would
    // wait forever, since End has already run.
    if (state == nullptr || !state->IsRunning()) {
        return false;
    }
    state->AddAwaiter(TaskRecordPtr(task), awaiting);
    return true;
}

}  // namespace Engine
