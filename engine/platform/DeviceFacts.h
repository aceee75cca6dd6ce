#pragma once

#include <functional>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace Engine {

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalNetwork };

// The answer of the advertising-identifier query.
struct AdvertisingIdAnswer {
    std::string advertisingId;
    bool trackingEnabled = false;
    std::string error;  // "" when the platform reported none
};

// What the platform tells about the device it runs on (the phone's system, the desktop
// stand-ins, a test's script). Main thread only.
class DeviceFacts {
public:
    using AdvertisingIdHandler = std::function<void(const AdvertisingIdAnswer&)>;

    virtual ~DeviceFacts() = default;

    virtual std::string DeviceModel() const = 0;
    // The operating system's description: its name, release and the like.
    virtual std::string OperatingSystem() const = 0;
    // Made once per installation and the same on every later run.
    virtual std::string UniqueDeviceId() = 0;
    // Starts the asynchronous advertising-identifier query. False when the platform does not
    // support it: the handler is then never called. Otherwise the handler gets the answer later on
    // the main thread, never inside this call.
    virtual bool RequestAdvertisingId(AdvertisingIdHandler handler) = 0;
    virtual NetworkReachability Reachability() const = 0;
    // The user's locale as the platform names it (for example "fr_FR.UTF-8"); "" when unknown.
    virtual std::string Locale() const = 0;
    // The language the device is set to; by default the one its locale names.
    virtual SystemLanguage Language() const { return SystemLanguageOfLocale(Locale()); }
};

}  // namespace Engine
