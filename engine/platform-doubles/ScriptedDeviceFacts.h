#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/DeviceFacts.h"

namespace Engine {

// Device facts a test sets by hand; part of the scripted back end of test worlds
// (ScriptedBackEnd).
// The advertising-identifier query, when supported, waits until the test answers it.
class ScriptedDeviceFacts final : public DeviceFacts {
public:
    std::string deviceModel = "Scripted Device";
    std::string operatingSystem = "Scripted OS 1.0";
    std::string uniqueDeviceId = "00000000-0000-4000-8000-000000000000";
    std::string locale = "en_US.UTF-8";
    NetworkReachability reachability = NetworkReachability::ViaLocalNetwork;
    bool advertisingIdSupported = false;

    std::string DeviceModel() const override { return deviceModel; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string UniqueDeviceId() override { return uniqueDeviceId; }
    bool RequestAdvertisingId(AdvertisingIdHandler handler) override;
    NetworkReachability Reachability() const override { return reachability; }
    std::string Locale() const override { return locale; }

    // Calls the handlers of the queries started so far with the answer; returns how many.
    std::size_t AnswerAdvertisingId(const AdvertisingIdAnswer& answer);
    std::size_t PendingAdvertisingIdQueries() const { return pending_.size(); }
    // Every query started, supported or not.
    int AdvertisingIdQueries() const { return queries_; }

private:
    std::vector<AdvertisingIdHandler> pending_;
    int queries_ = 0;
};

}  // namespace Engine
