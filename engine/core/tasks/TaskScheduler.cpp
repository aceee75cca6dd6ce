/*
 * Advances coroutine tasks in step with the frame loop. Starting a task gives its frame to a
 * shared record and runs it to its first wait; the awaiters then file the suspended handle in a
 * list matching the kind of wait. The frame phases take handles from these lists and resume them,
 * and control returns here at the next wait or at the end. Ending and stopping both go through
 * Finish, which destroys the root frame, unlists the record and resumes the tasks awaiting it.
 * BeginFrame must precede RunFramePhase, since it fixes how many next-frame waits are due.
 */
#include "engine/core/tasks/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/time/Time.h"

namespace Engine {
namespace {

// Game and real time add up frame deltas in floating point; a wait of 1 s made of ten 0.1-s
// frames must still end on the tenth.
constexpr double kTimeTolerance = 1e-9;
// The room of a next-frame list when it first grows.
constexpr std::size_t kFirstFrameWaits = 64;

}  // namespace

// ---- Task ----

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// A started root was released to its record, so only a task never started, or one awaited as a
// nested step, still destroys its frame here.
Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Task::await_suspend(CoroutineHandle awaiting) noexcept {
    promise_type& nested = handle_.promise();
    // The nested task shares the record of the awaiting one, so its waits, a stop or an exception
    // concern the whole chain. Returning its handle makes it run at once.
    nested.record = awaiting.promise().record;
    nested.continuation = awaiting;
    return handle_;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
    const promise_type& promise = finished.promise();
    // After a stop the awaiting task must not go on. The no-op handle returns control to
    // ResumeHeld, which finishes the record; a root, having no continuation, takes the same way.
    if (promise.continuation && !promise.record->stopRequested) {
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string context;
    if (record != nullptr && record->owner != nullptr) {
        context = record->owner->Object().Name();
    }
    Log::Error("A task stopped on an exception: " + what, context);
    if (record != nullptr) {
        // The coroutine now goes to its final suspension, where this flag keeps the awaiting task
        // from resuming as if the nested one had succeeded.
        record->stopRequested = true;
    }
}

// ---- TaskHandle ----

void TaskHandle::Stop() {
    if (record_ && !record_->finished) {
        record_->scheduler->Stop(*record_);
    }
}

bool TaskHandle::IsRunning() const {
    return record_ && !record_->finished && !record_->stopRequested;
}

void TaskHandle::await_suspend(Task::CoroutineHandle awaiting) {
    TaskRecord* waiting = awaiting.promise().record;
    if (record_) {
        // The entry holds a reference on the awaiting task's record, so Finish can still see
        // whether that task was stopped in the meantime.
        record_->awaiters.emplace_back(TaskRecordPtr(waiting), awaiting);
    }
}

// ---- waits ----

void WaitAwaiter::await_suspend(Task::CoroutineHandle waiting) {
    TaskRecord* record = waiting.promise().record;
    if (record->stopRequested) {
        return;  // the scheduler ends it as soon as control comes back
    }
    record->scheduler->AddWait(*record, waiting, kind_, seconds_, predicate_ ? &predicate_ : nullptr);
}

void NextFrameAwaiter::await_suspend(Task::CoroutineHandle waiting) {
    TaskRecord* record = waiting.promise().record;
    if (!record->stopRequested) {
        record->scheduler->AddNextFrameWait(*record, waiting);
    }
}

// ---- TaskScheduler ----

TaskScheduler::TaskScheduler(const Time& time) : time_(time) {}

TaskScheduler::~TaskScheduler() {
    // A copy, because Finish erases each record from ownerless_ while this loop runs.
    const auto ownerless = ownerless_;
    for (const auto& record : ownerless) {
        Stop(*record);
    }
    for (std::size_t i = 0; i < nextFrame_.count; ++i) {
        TaskRecordPtr::Drop(nextFrame_.waits[i].record);
    }
}

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
    if (!task.Valid()) {
        return {};
    }
    TaskRecordPtr record = TaskRecordPtr::Make();
    record->scheduler = this;
    record->owner = owner;
    Task::CoroutineHandle handle = task.Release();
    handle.promise().record = record.Get();
    record->root = handle;
    if (owner != nullptr) {
        // Listed before the first resumption, so that a StopAll made by the task's own first step
        // already finds it.
        owner->tasks_.push_back(record);
    } else {
        ownerless_.push_back(record);
    }
    TaskHandle result{record};
    Resume(*record, handle);
    return result;
}

void TaskScheduler::Resume(TaskRecord& record, std::coroutine_handle<> handle) {
    const TaskRecordPtr keepAlive(&record);  // the task may end, and its last holder go, inside
    ResumeHeld(record, handle);
}

void TaskScheduler::ResumeHeld(TaskRecord& record, std::coroutine_handle<> handle) {
    if (record.finished || record.stopRequested) {
        return;
    }
    // A frame must not be destroyed while it executes. With this flag set, Stop only records the
    // request, and the check after resume() carries it out once the coroutine has suspended.
    record.running = true;
    handle.resume();
    record.running = false;
    if (record.stopRequested || record.root.done()) {
        Finish(record);
    }
}

void TaskScheduler::Stop(TaskRecord& record) {
    if (record.finished) {
        return;
    }
    record.stopRequested = true;
    if (!record.running) {
        Finish(record);
    }
}

void TaskScheduler::StopAll(Component& owner) {
    const auto tasks = owner.tasks_;
    for (const auto& record : tasks) {
        Stop(*record);
    }
}

void TaskScheduler::Finish(TaskRecord& record) {
    if (record.finished) {
        return;
    }
    const TaskRecordPtr keepAlive(&record);
    // Set before the frame is destroyed: destructors of its locals may call Stop on this task,
    // which then returns at once.
    record.finished = true;
    if (record.root) {
        std::exchange(record.root, {}).destroy();
    }
    auto& list = record.owner != nullptr ? record.owner->tasks_ : ownerless_;
    std::erase_if(list, [&](const auto& r) { return r.Get() == &record; });
    // Taken out only after the record is finished and unlisted, so a resumed awaiter sees the task
    // as ended. Resume skips awaiters that were stopped themselves.
    const auto awaiters = std::exchange(record.awaiters, {});
    for (const auto& [waiting, handle] : awaiters) {
        Resume(*waiting, handle);
    }
}

void TaskScheduler::AddWait(TaskRecord& record, std::coroutine_handle<> waiting, WaitKind kind,
                            double seconds, const std::function<bool()>* predicate) {
    // Only timed waits get an end time: 2.5 game seconds begun at game time 10 end at 12.5.
    double until = 0.0;
    if (kind == WaitKind::GameSeconds) {
        until = time_.GameTime() + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        until = time_.SteadyTime() + seconds;
    }
    if (kind == WaitKind::NextFrame) {
        AddNextFrameWait(record, waiting);
        return;
    }
    Wait wait{TaskRecordPtr(&record), waiting, kind, until, predicate, time_.FrameCount()};
    switch (kind) {
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(std::move(wait));
            break;
        default:
            incoming_.push_back(std::move(wait));
            break;
    }
}

void TaskScheduler::AddNextFrameWait(TaskRecord& record, std::coroutine_handle<> waiting) {
    nextFrame_.Push({TaskRecordPtr::Share(record), waiting});
}

void TaskScheduler::FrameWaitList::GrowAndPush(FrameWait wait) {
    // The room goes 0, 64, 128, 256 and so on.
    room = std::max(kFirstFrameWaits, room * 2);
    auto grown = std::make_unique<FrameWait[]>(room);
    std::copy(waits.get(), waits.get() + count, grown.get());
    waits = std::move(grown);
    waits[count++] = wait;
}

bool TaskScheduler::Due(const Wait& wait) const {
    // A wait begun in frame 7 is refused throughout frame 7 and first tested in frame 8, even if
    // its delay is zero.
    if (wait.frame >= time_.FrameCount()) {
        return false;
    }
    switch (wait.kind) {
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
            return true;
        case WaitKind::GameSeconds:
            return time_.GameTime() + kTimeTolerance >= wait.until;
        case WaitKind::RealSeconds:
            return time_.SteadyTime() + kTimeTolerance >= wait.until;
        case WaitKind::Until:
            return (*wait.predicate)();
    }
    return false;
}

void TaskScheduler::RunFramePhase() {
    std::swap(nextFrameRunning_, nextFrame_);
    // The list swapped in still shows last frame's entries, whose references were dropped or
    // passed on, so it must count as empty before any task adds a wait.
    nextFrame_.count = 0;
    const FrameWaitList& running = nextFrameRunning_;
    // With 5 entries and 3 counted by BeginFrame, entries 0 to 2 resume now and 3 and 4 are
    // carried over. The minimum keeps the index inside the list if the count is older than the
    // list.
    const std::size_t due = std::min(dueFrameWaits_, running.count);
    for (std::size_t i = 0; i < due; ++i) {
        // The entry's reference holds the record through the resumption; a next wait takes its own.
        const FrameWait wait = running.waits[i];
        ResumeHeld(*wait.record, wait.handle);
        TaskRecordPtr::Drop(wait.record);
    }
    // Waits begun this frame, before the task phase, are due at the next one; their references go along.
    for (std::size_t i = due; i < running.count; ++i) {
        nextFrame_.Push(running.waits[i]);
    }
    // Waits begun since the last phase join the list; those begun while it runs wait for the next.
    std::move(incoming_.begin(), incoming_.end(), std::back_inserter(waits_));
    incoming_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits_.size(); ++i) {
        Wait& wait = waits_[i];
        TaskRecord& record = *wait.record;
        // Tested before Due, which would otherwise call a predicate kept in a destroyed frame.
        if (record.finished || record.stopRequested) {
            continue;
        }
        if (Due(wait)) {
            // Moved to a local so that the reference on the record lasts through the resumption,
            // while the slot is free to be overwritten.
            const Wait resumed = std::move(wait);
            Resume(*resumed.record, resumed.handle);
            continue;
        }
        // Closes gaps in place and keeps the order: if B of A, B, C is due, C moves to slot 1,
        // kept ends at 2 and the tail is erased.
        if (kept != i) {
            waits_[kept] = std::move(wait);
        }
        ++kept;
    }
    waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(kept), waits_.end());
}

void TaskScheduler::RunEndOfFramePhase() {
    // Waits begun by the tasks resumed below go into the emptied endOfFrame_ and so run at the
    // next end of frame, not in this loop.
    endOfFrameRunning_.swap(endOfFrame_);
    for (Wait& wait : endOfFrameRunning_) {
        Resume(*wait.record, wait.handle);
    }
    endOfFrameRunning_.clear();
}

}  // namespace Engine
