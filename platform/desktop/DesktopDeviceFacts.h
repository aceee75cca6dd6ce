#pragma once

#include <filesystem>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/platform/DeviceFacts.h"
#include "platform/desktop/PlatformSettings.h"

namespace Desktop {

// The device facts of a desktop machine standing in for a phone: the machine's product name (or
// the settings' model), the kernel's name and release, a device id made once and kept in the
// persistent data folder, the settings' advertising id, and a network that is reachable unless
// the settings say offline.
class DesktopDeviceFacts final : public Engine::DeviceFacts {
public:
    static constexpr std::string_view kDeviceIdFileName = "device-id";

    // The world gives the data folder (read when the id is first needed) and the main-thread
    // queue that delivers the advertising id; it outlives these facts.
    DesktopDeviceFacts(Engine::World& world, PlatformSettings settings, std::string locale);

    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    // Read from "device-id" in the persistent data folder; when it is missing or damaged, a new
    // random UUID is written there (to a temporary file, then renamed). Should that fail, the id
    // is logged as not kept and serves this run only.
    std::string UniqueDeviceId() override;
    bool RequestAdvertisingId(AdvertisingIdHandler handler) override;
    Engine::NetworkReachability Reachability() const override;
    std::string Locale() const override { return locale_; }

private:
    std::string LoadOrMakeDeviceId() const;

    Engine::World* world_;
    PlatformSettings settings_;
    std::string locale_;
    std::string deviceId_;
};

}  // namespace Desktop
