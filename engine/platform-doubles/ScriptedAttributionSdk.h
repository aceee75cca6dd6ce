#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AttributionSdk.h"

namespace Engine {

// An install-attribution SDK that records every call, for tests; part of the scripted back end of
// test worlds (ScriptedBackEnd).
class ScriptedAttributionSdk final : public AttributionSdk {
public:
    enum class CallKind { SharedInstance, Connect, SubscribeAdImpressions };

    struct Call {
        CallKind kind = CallKind::SharedInstance;
        std::string apiKey;  // the key asked for, or the key of the instance called
    };

    ScriptedAttributionSdk();
    ~ScriptedAttributionSdk() override;

    Instance& SharedInstance(std::string_view apiKey) override;

    const std::vector<Call>& Calls() const { return calls_; }
    int CountOf(CallKind kind) const;
    void ClearCalls() { calls_.clear(); }
    // How many distinct instances were made.
    std::size_t Instances() const { return instances_.size(); }

private:
    class RecordingInstance;

    std::vector<Call> calls_;
    std::map<std::string, std::unique_ptr<RecordingInstance>, std::less<>> instances_;
};

}  // namespace Engine
