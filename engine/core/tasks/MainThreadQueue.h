#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Hands work from other threads (SDK stand-ins delivering their notifications) to the main thread,
// which drains the queue once per frame. Its mutex is the only lock in the program.
class MainThreadQueue {
public:
    // Callable from any thread. Empty functions are ignored.
    void Post(std::function<void()> work);

    // Main thread only. Runs, in posting order, the work posted before the drain started; work
    // posted meanwhile (also by the work itself) waits for the next drain. An exception thrown by
    // one item is logged and the others still run. Returns how many items ran.
    std::size_t Drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace Engine
