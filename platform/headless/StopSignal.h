#pragma once

namespace Headless {

// Turns SIGINT and SIGTERM into a request to stop, while it lives, so that a run told to end
// still runs the pause and quit hooks. The previous handlers come back when it goes.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Whether a stop signal arrived since it was made.
    bool Received() const;
    // As if one had arrived (tests).
    static void Raise();

private:
    using Handler = void (*)(int);
    Handler previousInterrupt_;
    Handler previousTerminate_;
};

}  // namespace Headless
