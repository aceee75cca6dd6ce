#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

// What the desktop stand-ins tell the game about the "phone" it runs on, for local play and
// tests: one JSON file in the persistent data folder, each value also settable on the command
// line. Every member is optional:
//   {"installedPackages": ["com.example.game"], "offline": false, "advertisingId": "",
//    "country": "", "deviceModel": ""}
struct PlatformSettings {
    static constexpr std::string_view kFileName = "platform.json";

    // Package ids of the applications installed (each with a launcher entry).
    std::vector<std::string> installedPackages;
    // The network is reported as not reachable.
    bool offline = false;
    // "": the advertising-identifier query is not supported.
    std::string advertisingId;
    // "": the region of the user's locale.
    std::string country;
    // "": the machine's product name.
    std::string deviceModel;

    // What the command line sets; an option not given stays unset. A list given replaces the
    // file's list.
    struct Overrides {
        std::optional<std::vector<std::string>> installedPackages;
        std::optional<bool> offline;
        std::optional<std::string> advertisingId;
        std::optional<std::string> country;
        std::optional<std::string> deviceModel;
    };

    // The settings of the file. A missing file gives the defaults quietly; one that cannot be
    // read, does not parse, nests too deep, is not an object or has a member of the wrong type
    // gives the defaults and an error line naming the file and the reason. Unknown members are
    // ignored with an information line.
    static PlatformSettings LoadFrom(const std::filesystem::path& file);
    // The settings of a JSON text, or nullopt with the reason in `error`. The names of members
    // it does not know are added to `unknown` when given.
    static std::optional<PlatformSettings> Parse(std::string_view json, std::string& error,
                                                 std::vector<std::string>* unknown = nullptr);

    void ApplyOverrides(const Overrides& overrides);

    // The country code the desktop reports: `country` when set, else the locale's region.
    std::string CountryFor(std::string_view locale) const;
};

}  // namespace Desktop
