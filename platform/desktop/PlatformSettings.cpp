#include "platform/desktop/PlatformSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/desktop/DesktopLocale.h"

namespace Desktop {
namespace {

using Json = nlohmann::json;

// The file is one object with a list in it; anything deeper is not a settings file.
constexpr int kMaxDepth = 8;
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

struct TooDeep {};

bool ReadString(const Json& root, const char* name, std::string& into, std::string& error) {
    const auto member = root.find(name);
    if (member == root.end()) {
        return true;
    }
    if (!member->is_string()) {
        error = std::string("\"") + name + "\" is not a string";
        return false;
    }
    into = member->get<std::string>();
    return true;
}

bool ReadBool(const Json& root, const char* name, bool& into, std::string& error) {
    const auto member = root.find(name);
    if (member == root.end()) {
        return true;
    }
    if (!member->is_boolean()) {
        error = std::string("\"") + name + "\" is not true or false";
        return false;
    }
    into = member->get<bool>();
    return true;
}

bool ReadStrings(const Json& root, const char* name, std::vector<std::string>& into, std::string& error) {
    const auto member = root.find(name);
    if (member == root.end()) {
        return true;
    }
    if (!member->is_array()) {
        error = std::string("\"") + name + "\" is not a list";
        return false;
    }
    std::vector<std::string> read;
    for (std::size_t i = 0; i < member->size(); ++i) {
        const Json& item = (*member)[i];
        if (!item.is_string()) {
            error = std::string("\"") + name + "\"[" + std::to_string(i) + "] is not a string";
            return false;
        }
        read.push_back(item.get<std::string>());
    }
    into = std::move(read);
    return true;
}

std::optional<Json> ParseLimited(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) {
                throw TooDeep{};
            }
            return true;
        });
    } catch (const TooDeep&) {
        error = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const Json::exception& parseError) {
        error = std::string("it does not parse: ") + parseError.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlatformSettings> PlatformSettings::Parse(std::string_view json, std::string& error,
                                                        std::vector<std::string>* unknown) {
    const std::optional<Json> root = ParseLimited(json, error);
    if (!root) {
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    PlatformSettings settings;
    if (!ReadStrings(*root, "installedPackages", settings.installedPackages, error) ||
        !ReadBool(*root, "offline", settings.offline, error) ||
        !ReadString(*root, "advertisingId", settings.advertisingId, error) ||
        !ReadString(*root, "country", settings.country, error) ||
        !ReadString(*root, "deviceModel", settings.deviceModel, error)) {
        return std::nullopt;
    }
    if (unknown != nullptr) {
        for (const auto& [name, value] : root->items()) {
            if (name != "installedPackages" && name != "offline" && name != "advertisingId" &&
                name != "country" && name != "deviceModel") {
                unknown->push_back(name);
            }
        }
    }
    return settings;
}

PlatformSettings PlatformSettings::LoadFrom(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return {};
    }
    const std::string context = file.string();
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        Engine::Log::Error(error ? "Platform settings not read: " + error.message()
                                 : "Platform settings not read: the file is larger than 1 MiB",
                           context);
        return {};
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream) {
        Engine::Log::Error("Platform settings not read: the file cannot be opened", context);
        return {};
    }
    std::string reason;
    std::vector<std::string> unknown;
    std::optional<PlatformSettings> settings = Parse(text.str(), reason, &unknown);
    if (!settings) {
        Engine::Log::Error("Platform settings not used, the defaults apply: " + reason, context);
        return {};
    }
    for (const std::string& name : unknown) {
        Engine::Log::Info("Platform settings: the member \"" + name + "\" is not known and is ignored",
                          context);
    }
    return *settings;
}

void PlatformSettings::ApplyOverrides(const Overrides& overrides) {
    if (overrides.installedPackages) {
        installedPackages = *overrides.installedPackages;
    }
    if (overrides.offline) {
        offline = *overrides.offline;
    }
    if (overrides.advertisingId) {
        advertisingId = *overrides.advertisingId;
    }
    if (overrides.country) {
        country = *overrides.country;
    }
    if (overrides.deviceModel) {
        deviceModel = *overrides.deviceModel;
    }
}

std::string PlatformSettings::CountryFor(std::string_view locale) const {
    return country.empty() ? DesktopLocale::Region(locale) : country;
}

}  // namespace Desktop
