// config-tool: turns a configuration written as JSON into the built-in default configuration,
// the binary record file "data.bin" of the folder "Config" in the built-in data folder. That file
// is the last fallback of the remote configuration, so a configuration the game could not start
// on is refused instead of built.
//
//   config-tool INPUT.json OUTPUT.bin
//
// Exit codes: 0 built; 1 the input cannot be read or the output cannot be written; 2 the
// configuration is refused (not JSON, a member of the wrong type, no level list or an empty one).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ToolFiles.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/json/JsonError.h"
#include "game/sdk/json/JsonText.h"
#include "game/sdk/nrbf/NrbfError.h"

namespace {

constexpr int kFailed = 1;
constexpr int kRefused = 2;

using App::ToolFiles::ReadText;
using App::ToolFiles::WriteWhole;

// The configuration to build, or none (with the reason printed) when it is refused.
std::optional<Kavora::GameConfig> Accept(const std::string& text, const std::string& source) {
    try {
        const nlohmann::ordered_json json = Kavora::JsonText::Parse(text);
        Kavora::GameConfig config = Kavora::GameConfig::FromJson(json);
        if (!config.levelsData) {
            std::cerr
                << "config-tool: " << source
                << " has no levelsData; the built-in configuration has no fallback for the level list\n";
            return std::nullopt;
        }
        if (config.levelsData->empty()) {
            std::cerr << "config-tool: " << source
                      << " has an empty levelsData; the game would have no level\n";
            return std::nullopt;
        }
        for (const char* member :
             {"cfgId", "debugCode", "skipEndLevelAds", "adsFrequencyDef", "pushNotificationMinLevel"}) {
            if (!json.contains(member)) {
                std::cerr << "config-tool: warning: " << source << " has no " << member
                          << "; the built-in configuration gets its default\n";
            }
        }
        return config;
    } catch (const Kavora::JsonError& error) {
        std::cerr << "config-tool: " << source << " is not a configuration: " << error.what() << "\n";
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the built-in default configuration (Config/data.bin) from its JSON source."};
    std::filesystem::path input;
    std::filesystem::path output;
    app.add_option("input", input, "the configuration as JSON")->required();
    app.add_option("output", output, "the binary record file to write")->required();
    CLI11_PARSE(app, argc, argv);

    const auto text = ReadText(input);
    if (!text) {
        std::cerr << "config-tool: cannot read " << input.string() << "\n";
        return kFailed;
    }
    const auto config = Accept(*text, input.string());
    if (!config) {
        return kRefused;
    }
    try {
        const std::vector<std::uint8_t> bytes = Kavora::Nrbf::Encode(*config);
        // The game reads this file with the reader, not with this tool: check that it reads back.
        if (Kavora::Nrbf::Decode<Kavora::GameConfig>(bytes) != config) {
            std::cerr << "config-tool: the encoded configuration does not read back the same\n";
            return kFailed;
        }
        if (!WriteWhole(output, bytes)) {
            std::cerr << "config-tool: cannot write " << output.string() << "\n";
            return kFailed;
        }
        std::cout << "config-tool: " << output.string() << ": " << config->levelsData->size() << " levels, "
                  << bytes.size() << " bytes\n";
    } catch (const Kavora::Nrbf::Error& error) {
        std::cerr << "config-tool: cannot encode " << input.string() << ": " << error.what() << "\n";
        return kRefused;
    }
    return 0;
}
