/*
 * Builds the settings from JSON on top of the member defaults and lets overrides replace single
 * values afterwards. LoadFrom passes Parse to SettingsFile::Load, which reads the file, calls
 * Parse on its text and logs the reason or the unknown names it gets back. The Read helpers share
 * one contract: an absent member succeeds and leaves the target alone, while one of the wrong type
 * fails with a reason. Overrides have to be applied after loading, since LoadFrom returns a fresh
 * object.
 */
#include "platform/desktop/PlatformSettings.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/desktop/DesktopLocale.h"
#include "platform/desktop/SettingsFile.h"

namespace Desktop {
namespace {

using Json = nlohmann::json;

bool ReadString(const Json& root, const char* name, std::string& into, std::string& error) {
    const auto member = root.find(name);
    if (member == root.end()) {
        return true;
    }
    // An explicit null is present but not a string, so it is an error, unlike a member left out.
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
    // Nothing is converted: 0, 1 and "false" are all refused.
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
    // Items collect here and replace `into` only once all have passed, so a bad item leaves the
    // target untouched. The index in the reason counts from 0: ["a", 5] for installedPackages
    // reports "installedPackages"[1].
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

}  // namespace

std::optional<PlatformSettings> PlatformSettings::Parse(std::string_view json, std::string& error,
                                                        std::vector<std::string>* unknown) {
    const std::optional<Json> root = SettingsFile::Parse(json, error);
    if (!root) {
        return std::nullopt;
    }
    // Needed before the helpers run: find on a JSON value that is not an object reports every name
    // as absent, so a text such as [1] would quietly give the defaults.
    if (!root->is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    PlatformSettings settings;
    // The chain stops at the first failure, so `error` names the first bad member in this order,
    // not in the order of the text.
    if (!ReadStrings(*root, "installedPackages", settings.installedPackages, error) ||
        !ReadBool(*root, "offline", settings.offline, error) ||
        !ReadString(*root, "advertisingId", settings.advertisingId, error) ||
        !ReadString(*root, "country", settings.country, error) ||
        !ReadString(*root, "deviceModel", settings.deviceModel, error)) {
        return std::nullopt;
    }
    if (unknown != nullptr) {
        for (const auto& [name, value] : root->items()) {
            // These names have to match the ones read above; a member added there but not here
            // would be read and still be reported as unknown.
            if (name != "installedPackages" && name != "offline" && name != "advertisingId" &&
                name != "country" && name != "deviceModel") {
                unknown->push_back(name);
            }
        }
    }
    return settings;
}

PlatformSettings PlatformSettings::LoadFrom(const std::filesystem::path& file) {
    return SettingsFile::Load<PlatformSettings>(file, "Platform settings", Parse);
}

// An override that is set but empty still counts: an empty country replaces "DE" from the file,
// and CountryFor then goes back to the locale's region.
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
