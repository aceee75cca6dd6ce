#include "platform/headless/StopSignal.h"

#include <csignal>

namespace Headless {
namespace {

// A signal handler may only set a flag of this type.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int /*signal*/) {
    stopRequested = 1;
}

}  // namespace

StopSignal::StopSignal()
    : previousInterrupt_(std::signal(SIGINT, OnStopSignal)),
      previousTerminate_(std::signal(SIGTERM, OnStopSignal)) {
    stopRequested = 0;
}

StopSignal::~StopSignal() {
    std::signal(SIGINT, previousInterrupt_ == SIG_ERR ? SIG_DFL : previousInterrupt_);
    std::signal(SIGTERM, previousTerminate_ == SIG_ERR ? SIG_DFL : previousTerminate_);
}

bool StopSignal::Received() const {
    return stopRequested != 0;
}

void StopSignal::Raise() {
    stopRequested = 1;
}

}  // namespace Headless
