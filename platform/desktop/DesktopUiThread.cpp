#include "platform/desktop/DesktopUiThread.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/tasks/MainThreadQueue.h"

namespace Desktop {
namespace {

constexpr const char* kLogContext = "desktop UI thread";

void RunReported(const std::function<void()>& step, Engine::MainThreadQueue& mainThread) {
    try {
        if (step) {
            step();
        }
    } catch (const std::exception& error) {
        mainThread.Post([message = std::string(error.what())] {
            Engine::Log::Error("A UI-thread step failed: " + message, kLogContext);
        });
    } catch (...) {
        mainThread.Post(
            [] { Engine::Log::Error("A UI-thread step failed with an unknown error", kLogContext); });
    }
}

}  // namespace

DesktopUiThread::~DesktopUiThread() {
    WaitUntilIdle();
}

void DesktopUiThread::Post(std::function<void()> step) {
    // Should no thread be had, the lambda goes with the exception and its jthread waits for the
    // step before; the last thread is then none, which is correct as every step has run.
    try {
        last_ = std::jthread(
            [previous = std::move(last_), step = std::move(step), mainThread = mainThread_]() mutable {
                if (previous.joinable()) {
                    previous.join();
                }
                RunReported(step, *mainThread);
            });
    } catch (const std::system_error& error) {
        Engine::Log::Error(std::string("A UI-thread step was dropped: no thread for it: ") + error.what(),
                           kLogContext);
    }
}

void DesktopUiThread::WaitUntilIdle() {
    if (last_.joinable()) {
        last_.join();
    }
}

}  // namespace Desktop
