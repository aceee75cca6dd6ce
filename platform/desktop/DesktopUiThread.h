#pragma once

#include <functional>
#include <thread>

#include "engine/core/CoreFwd.h"

namespace Desktop {

// Stands in for a phone's UI thread: runs steps off the main thread, one at a time and in the
// order they were posted. Each step gets a thread of its own that first waits for the one before
// it, so the steps need no lock. Whatever a step wants the main thread to see (a log line, say)
// it posts to the main-thread queue itself; a step that throws is reported there.
class DesktopUiThread {
public:
    explicit DesktopUiThread(Engine::MainThreadQueue& mainThread) : mainThread_(&mainThread) {}
    // Waits for every step posted.
    ~DesktopUiThread();
    DesktopUiThread(const DesktopUiThread&) = delete;
    DesktopUiThread& operator=(const DesktopUiThread&) = delete;

    // Main thread only. A step that cannot get a thread is dropped with an error line.
    void Post(std::function<void()> step);
    // Main thread only: returns once every step posted so far has run.
    void WaitUntilIdle();

private:
    Engine::MainThreadQueue* mainThread_;
    std::jthread last_;
};

}  // namespace Desktop
