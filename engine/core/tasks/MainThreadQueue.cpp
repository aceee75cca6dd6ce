/*
 * Gathers callables under a lock and runs them later as one batch on the thread that drains, each
 * behind its own exception barrier.
 */
#include "engine/core/tasks/MainThreadQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kLogContext = "main-thread queue";

void RunLogged(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Error(std::string("Posted work failed: ") + error.what(), kLogContext);
    } catch (...) {
        Log::Error("Posted work failed with an unknown exception", kLogContext);
    }
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock is released before any item runs, because an item that calls Post locks this
        // same non-recursive mutex.
        const std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (const auto& work : batch) {
        RunLogged(work);
    }
    return batch.size();
}

}  // namespace Engine
