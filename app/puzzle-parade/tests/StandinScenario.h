#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace App::Testing {

// Scenarios of the backend stand-in for runs of the real program.
class StandinScenario {
public:
    // The stand-in's default scenario (PP_BACKEND_SCENARIOS) with the game's own levels, those of
    // its built-in configuration, in every configuration file, its pictures named by full path,
    // and `endpoints` laid over the scenario's entries member by member (for example
    // {"auth": {"fault": {"kind": "delay", "delayMs": 100}}}). Written into the folder; its path.
    static std::filesystem::path WriteWithGameLevels(
        const std::filesystem::path& folder, const nlohmann::json& endpoints = nlohmann::json::object());
    static nlohmann::json ReadJson(const std::filesystem::path& file);
};

}  // namespace App::Testing
