#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/level-flow/LevelHash.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/tracking/TrackingEvent.h"

namespace App::Testing {

// The data folder a run left, read back as the game reads it: "game.bin", "save.bin",
// "tracking.bin" and the settings. The stored configuration's settings are checked against the
// copy: "ConfigURL" names the copy in "save.bin" ("" for the built-in default or no copy), and
// "BUILD_NUMBER" is the build's whenever there is a copy.
class DataFolderCheck {
public:
    struct Expected {
        // The stand-in's base URL and configuration files, by name.
        std::string baseUrl;
        std::map<std::string, Kavora::GameConfig> configFiles;
        Kavora::GameConfig builtIn;
        std::string buildNumber;
    };
    // What was read, for the checks over runs.
    struct State {
        std::set<LevelHash> completed;
        std::vector<Kavora::SDK::TrackingEvent> tracking;
        std::string kvuid;
        // The stored configuration's id ("" for none).
        std::string storedConfig;
    };

    DataFolderCheck(std::filesystem::path data, Expected expected)
        : data_(std::move(data)), expected_(std::move(expected)) {}

    // Reads the folder; the problems found.
    std::vector<std::string> Check(State& state) const;
    // Whether the stored settings own the store's item.
    bool Owns(const std::string& item) const;

private:
    void ReadCompleted(State& state, std::vector<std::string>& problems) const;
    void ReadTracking(State& state, std::vector<std::string>& problems) const;
    void CheckStoredConfig(const std::string& configUrl, const std::string& buildNumber, State& state,
                           std::vector<std::string>& problems) const;
    void ReadSettings(State& state, std::vector<std::string>& problems) const;

    std::filesystem::path data_;
    Expected expected_;
};

}  // namespace App::Testing
