#pragma once

#include <coroutine>
#include <utility>
#include <vector>

#include "engine/core/CoreFwd.h"

namespace Engine {

class TaskRecordPtr;

// The state the scheduler keeps for one started task (a root coroutine and whatever nested tasks
// it awaits). Waits, handles and the owner's list share it through TaskRecordPtr, so a stopped
// task's waits can be recognised and dropped without touching its destroyed frame.
struct TaskRecord {
    TaskScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    Component* owner = nullptr;  // nullptr for a task of the world itself
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    // Tasks awaiting this one's end: resumed in the same call that ends it.
    std::vector<std::pair<TaskRecordPtr, std::coroutine_handle<>>> awaiters;

    // Shared ownership without atomics: tasks live on the main thread only, and the counts change
    // on every resumption.
    unsigned references = 0;
};

class TaskRecordPtr {
public:
    TaskRecordPtr() = default;
    explicit TaskRecordPtr(TaskRecord* record) : record_(record) { Acquire(); }
    TaskRecordPtr(const TaskRecordPtr& other) : record_(other.record_) { Acquire(); }
    TaskRecordPtr(TaskRecordPtr&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    TaskRecordPtr& operator=(TaskRecordPtr other) noexcept {
        std::swap(record_, other.record_);
        return *this;
    }
    ~TaskRecordPtr() { Release(); }

    static TaskRecordPtr Make() { return TaskRecordPtr(new TaskRecord()); }  // NOLINT: owned by the count

    // For a list that keeps its references itself, as plain pointers (the scheduler's next-frame
    // waits): Share takes one reference on the record, Drop gives one back.
    static TaskRecord* Share(TaskRecord& record) {
        ++record.references;
        return &record;
    }
    static void Drop(TaskRecord* record) {
        if (--record->references == 0) {
            delete record;  // NOLINT: the last reference
        }
    }

    TaskRecord* Get() const { return record_; }
    TaskRecord* operator->() const { return record_; }
    TaskRecord& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    void Acquire() const {
        if (record_ != nullptr) {
            ++record_->references;
        }
    }
    void Release() {
        if (record_ != nullptr && --record_->references == 0) {
            delete record_;  // NOLINT: the last reference
        }
        record_ = nullptr;
    }

    TaskRecord* record_ = nullptr;
};

}  // namespace Engine
