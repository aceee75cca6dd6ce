#include "platform/desktop/DesktopDeviceFacts.h"

#include <sys/utsname.h>

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/crypto/Uuid.h"

namespace Desktop {
namespace {

constexpr const char* kLogContext = "desktop device facts";
constexpr const char* kProductNameFile = "/sys/devices/virtual/dmi/id/product_name";

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The first line of a small text file, trimmed; "" when it cannot be read.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return Trimmed(line);
}

// Writes the text to a temporary file beside the target and renames it over the target, so the
// target is either the old file or the whole new one.
bool WriteWhole(const std::filesystem::path& target, const std::string& text, std::string& error) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        stream.flush();
        if (!stream) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        error = renameError.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

DesktopDeviceFacts::DesktopDeviceFacts(Engine::World& world, PlatformSettings settings, std::string locale)
    : world_(&world), settings_(std::move(settings)), locale_(std::move(locale)) {}

std::string DesktopDeviceFacts::DeviceModel() const {
    if (!settings_.deviceModel.empty()) {
        return settings_.deviceModel;
    }
    const std::string product = FirstLine(kProductNameFile);
    return product.empty() ? "Desktop" : product;
}

std::string DesktopDeviceFacts::OperatingSystem() const {
    utsname system{};
    if (uname(&system) != 0) {
        return "Unknown desktop system";
    }
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

std::string DesktopDeviceFacts::UniqueDeviceId() {
    if (deviceId_.empty()) {
        deviceId_ = LoadOrMakeDeviceId();
    }
    return deviceId_;
}

std::string DesktopDeviceFacts::LoadOrMakeDeviceId() const {
    const Engine::DataFolders& folders = world_->Folders();
    const std::filesystem::path file = folders.Persistent() / kDeviceIdFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        const std::string kept = FirstLine(file);
        if (Engine::Uuid::IsWellFormed(kept)) {
            return kept;
        }
        Engine::Log::Error("The kept device id is not a UUID; a new one replaces it", file.string());
    }
    const std::string made = Engine::Uuid::NewV4();
    std::string reason = "the data folder cannot be made";
    if (!folders.EnsurePersistentExists() || !WriteWhole(file, made + "\n", reason)) {
        Engine::Log::Error("The new device id is not kept (" + reason + "); it serves this run only",
                           kLogContext);
    }
    return made;
}

bool DesktopDeviceFacts::RequestAdvertisingId(AdvertisingIdHandler handler) {
    if (settings_.advertisingId.empty()) {
        return false;
    }
    // Answered at the next frame, as a phone's query answers later.
    world_->MainThread().Post([handler = std::move(handler), id = settings_.advertisingId] {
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
