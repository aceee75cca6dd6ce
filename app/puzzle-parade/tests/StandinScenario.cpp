#include "app/puzzle-parade/tests/StandinScenario.h"

#include <fstream>
#include <string>

#include "engine/testing/TestWorld.h"

namespace App::Testing {

namespace fs = std::filesystem;

nlohmann::json StandinScenario::ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

fs::path StandinScenario::WriteWithGameLevels(const fs::path& folder, const nlohmann::json& endpoints) {
    const fs::path scenarios = PP_BACKEND_SCENARIOS;
    nlohmann::json scenario = ReadJson(scenarios / "default.json");
    const nlohmann::json levels =
        ReadJson(Engine::Testing::TestWorld::ContentFolder() / "config/default-config.json")["levelsData"];
    for (auto& [name, config] : scenario["configFiles"].items()) {
        // Every configuration gets the same levels, so the levels played do not depend on which
        // one the game receives.
        config["levelsData"] = levels;
    }
    for (const auto& [name, entry] : endpoints.items()) {
        for (const auto& [member, value] : entry.items()) {
            // Set member by member, so an entry's other default members stay.
            scenario["endpoints"][name][member] = value;
        }
    }
    for (auto& [name, picture] : scenario["pictures"].items()) {
        // The new file lies in another folder, where relative picture names would lead nowhere.
        picture = (scenarios / picture.get<std::string>()).string();
    }
    const fs::path file = folder / "scenario.json";
    std::ofstream(file) << scenario.dump();
    return file;
}

}  // namespace App::Testing
