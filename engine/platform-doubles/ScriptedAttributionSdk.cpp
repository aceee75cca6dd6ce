/*
 * Hands out one attribution instance per API key and logs key requests and the calls on those
 * instances in a single list, so a test can check their order across keys.
 */
#include "engine/platform-doubles/ScriptedAttributionSdk.h"

#include <algorithm>
#include <utility>

namespace Engine {

// One key's instance: it adds its calls to the SDK's record, which owns it.
class ScriptedAttributionSdk::RecordingInstance final : public Instance {
public:
    RecordingInstance(std::vector<Call>& calls, std::string apiKey)
        : calls_(&calls), apiKey_(std::move(apiKey)) {}

    void Connect() override { calls_->push_back({CallKind::Connect, apiKey_}); }
    void SubscribeAdImpressions() override { calls_->push_back({CallKind::SubscribeAdImpressions, apiKey_}); }

private:
    std::vector<Call>* calls_;
    std::string apiKey_;
};

// Defined here, where RecordingInstance is complete, because destroying the map's unique_ptrs
// needs the full type.
ScriptedAttributionSdk::ScriptedAttributionSdk() = default;
ScriptedAttributionSdk::~ScriptedAttributionSdk() = default;

AttributionSdk::Instance& ScriptedAttributionSdk::SharedInstance(std::string_view apiKey) {
    // Recorded before the lookup: two requests for the same key on a fresh SDK give two
    // SharedInstance entries but one instance.
    calls_.push_back({CallKind::SharedInstance, std::string(apiKey)});
    auto found = instances_.find(apiKey);
    if (found == instances_.end()) {
        found = instances_
                    .emplace(std::string(apiKey),
                             std::make_unique<RecordingInstance>(calls_, std::string(apiKey)))
                    .first;
    }
    return *found->second;
}

int ScriptedAttributionSdk::CountOf(CallKind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const Call& call) { return call.kind == kind; }));
}

}  // namespace Engine
