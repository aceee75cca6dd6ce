#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/tasks/Task.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/singletons/Singleton.h"

namespace Kavora {

// The facts about the device that backend requests carry (platform, advertising id, device id,
// limited ad tracking, country, model, operating system) and the device's backend user id, the
// KVUID. The KVUID is obtained once per installation (RequestingKVUID) and kept in the stored
// settings under "KVUID"; later runs read it back in Init. Made on first use, one per world; it
// is the SDK logger's source of the id in every line.
class DeviceInfo : public Utilities::Singleton<DeviceInfo> {
public:
    static constexpr std::string_view TAG = "[DeviceInfo]";
    static constexpr std::string_view kPlatformName = "Android";
    static constexpr std::string_view kUnknownAdvertisingId = "UNKNOWN";

    DeviceInfo();

    // Collects the device facts once per run and calls back (no arguments) once the advertising
    // id is known: from inside this call when the platform has no advertising id, else from the
    // platform's answer. A later Init returns at once and never calls back.
    void Init(std::function<void()> callback);

    // Task: authenticates the device with the backend (base URL and path from the build
    // settings, the token in "Kavora-Token") and calls back with the id as the attempt left it:
    // unchanged after a failed request, "" after an answer without an id. An answer of status 200
    // is read as text: {"kvuid":"ID"} (the key in any letter case) yields ID, which is stored
    // under "KVUID"; an id that is empty, the text null, or holds control characters is no id.
    // While one runs, another ends at once without calling back.
    Engine::Task RequestingKVUID(GameInfo gameInfo, std::function<void(std::string)> callback = {});

    const std::string& Platform() const { return platform_; }
    const std::string& AdvertisingID() const { return advertisingID_; }
    const std::string& DeveloperDeviceID() const { return developerDeviceID_; }
    std::int32_t LimitedAdTrackingInteger() const { return limitedAdTrackingInteger_; }
    const std::string& DeviceModel() const { return deviceModel_; }
    const std::string& OsVersion() const { return osVersion_; }
    const std::string& KVUID() const { return kvUID_; }
    // The country code; while it is "" the platform bridge is asked again (a failure is logged).
    const std::string& Country();

    bool IsInitialized() const { return isInitialized_; }
    bool IsRequestingKVUID() const { return *isRequestingKVUID_; }

    // Whether a text can be a backend user id: not empty, not the text null, well-formed UTF-8
    // without control characters (so it cannot break a log line or a stored record).
    static bool IsUsableId(std::string_view id);

private:
    void OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled, const std::string& error,
                         const std::function<void()>& callback);
    // The platform bridge's country code in upper case; "" (logged with `tag`) on an error.
    static std::string AskCountry(std::string_view tag);
    // Takes what an answer of status 200 says about the id.
    void ReadAuthenAnswer(const std::string& body);

    std::string platform_;
    std::string advertisingID_;
    std::string developerDeviceID_;
    std::int32_t limitedAdTrackingInteger_ = 0;
    std::string country_;
    std::string deviceModel_;
    std::string osVersion_;
    std::string kvUID_;
    bool isInitialized_ = false;
    // Shared with the running authentication task, which clears it however it ends.
    std::shared_ptr<bool> isRequestingKVUID_ = std::make_shared<bool>(false);
};

}  // namespace Kavora
