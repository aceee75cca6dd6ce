/*
 * Answers questions about the device from three sources: the settings, the system itself, and a
 * UUID kept in the data folder. A model named in the settings wins over the one the system
 * reports. The device id is looked up on the first request and held in memory from then on, while
 * the advertising id is delivered through the world's main-thread queue instead of being returned.
 */
#include "platform/desktop/DesktopDeviceFacts.h"

#include <sys/utsname.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/crypto/Uuid.h"
#include "platform/desktop/DesktopFiles.h"

namespace Desktop {
namespace {

constexpr const char* kLogContext = "desktop device facts";
constexpr const char* kProductNameFile = "/sys/devices/virtual/dmi/id/product_name";

}  // namespace

DesktopDeviceFacts::DesktopDeviceFacts(Engine::World& world, PlatformSettings settings, std::string locale)
    : world_(&world), settings_(std::move(settings)), locale_(std::move(locale)) {}

std::string DesktopDeviceFacts::DeviceModel() const {
    if (!settings_.deviceModel.empty()) {
        return settings_.deviceModel;
    }
    // FirstLine gives "" for a missing file as well as for a blank first line, so one test covers
    // both.
    const std::string product = DesktopFiles::FirstLine(kProductNameFile);
    return product.empty() ? "Desktop" : product;
}

std::string DesktopDeviceFacts::OperatingSystem() const {
    utsname system{};
    if (uname(&system) != 0) {
        return "Unknown desktop system";
    }
    // For example "Linux", "6.1.0" and "x86_64" give "Linux 6.1.0 x86_64".
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

std::string DesktopDeviceFacts::UniqueDeviceId() {
    // Held in memory so that later calls in a run give the same id, even when the file could not
    // be written.
    if (deviceId_.empty()) {
        deviceId_ = LoadOrMakeDeviceId();
    }
    return deviceId_;
}

std::string DesktopDeviceFacts::LoadOrMakeDeviceId() const {
    const Engine::DataFolders& folders = world_->Folders();
    const std::filesystem::path file = folders.Persistent() / kDeviceIdFileName;
    std::error_code error;
    // This form does not throw; a check that fails counts as a missing file.
    if (std::filesystem::exists(file, error)) {
        const std::string kept = DesktopFiles::FirstLine(file);
        if (Engine::Uuid::IsWellFormed(kept)) {
            return kept;
        }
        Engine::Log::Error("The kept device id is not a UUID; a new one replaces it", file.string());
    }
    const std::string made = Engine::Uuid::NewV4();
    // This text stands when the folder step fails, since || then skips WriteWhole; otherwise
    // WriteWhole puts its own reason here.
    std::string reason = "the data folder cannot be made";
    if (!folders.EnsurePersistentExists() || !DesktopFiles::WriteWhole(file, made + "\n", reason)) {
        Engine::Log::Error("The new device id is not kept (" + reason + "); it serves this run only",
                           kLogContext);
    }
    return made;
}

// False means that no id is set and the handler will not be called.
bool DesktopDeviceFacts::RequestAdvertisingId(AdvertisingIdHandler handler) {
    if (settings_.advertisingId.empty()) {
        return false;
    }
    // Answered at the next frame, as a phone's query answers later.
    world_->MainThread().Post([handler = std::move(handler), id = settings_.advertisingId] {
        // An empty handler is accepted: the request still returns true and nothing happens here.
        if (handler) {
            handler({id, true, ""});
        }
    });
    return true;
}

Engine::NetworkReachability DesktopDeviceFacts::Reachability() const {
    return settings_.offline ? Engine::NetworkReachability::NotReachable
                             : Engine::NetworkReachability::ViaLocalNetwork;
}

}  // namespace Desktop
