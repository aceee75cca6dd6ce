/*
 * Logs the social SDK calls and holds initialization completions until the test calls
 * FinishInitialization, which marks the SDK initialised and runs them.
 */
#include "engine/platform-doubles/ScriptedSocialSdk.h"

#include <algorithm>
#include <utility>

namespace Engine {

void ScriptedSocialSdk::Initialize(Completion onInitialized) {
    calls_.push_back({CallKind::Initialize, {}, std::nullopt, {}});
    pending_.push_back(std::move(onInitialized));
}

void ScriptedSocialSdk::ActivateApp() {
    calls_.push_back({CallKind::ActivateApp, {}, std::nullopt, {}});
}

void ScriptedSocialSdk::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                    const Parameters& parameters) {
    calls_.push_back({CallKind::LogAppEvent, eventName, valueToSum, parameters});
}

std::size_t ScriptedSocialSdk::FinishInitialization() {
    // Set before the completions run, so they already see the new state; it is set even when none
    // are pending.
    initialized_ = true;
    std::vector<Completion> finished;
    // Swapped out so that a completion calling Initialize queues for the next round instead of
    // changing the vector being walked.
    finished.swap(pending_);
    for (const Completion& completion : finished) {
        if (completion) {
            completion();
        }
    }
    // Counts empty completions too, though the loop skips them.
    return finished.size();
}

int ScriptedSocialSdk::CountOf(CallKind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const Call& call) { return call.kind == kind; }));
}

const ScriptedSocialSdk::Call* ScriptedSocialSdk::LastOf(CallKind kind) const {
    const auto found =
        std::find_if(calls_.rbegin(), calls_.rend(), [kind](const Call& call) { return call.kind == kind; });
    // Points into the log, so a later recorded call may invalidate it.
    return found == calls_.rend() ? nullptr : &*found;
}

}  // namespace Engine
