#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/sdk/Utils.h"

// The file access of the content tools (config-tool, cross-promo-tool), on the game's own file
// helpers: the whole input as text, and outputs written beside the target and renamed over it,
// so that an output is never half a file.
namespace App::ToolFiles {

inline std::optional<std::string> ReadText(const std::filesystem::path& file) {
    try {
        const std::vector<std::uint8_t> bytes = Kavora::Utils::ReadWholeFile(file);
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

inline bool WriteWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    try {
        Kavora::Utils::WriteWholeFile(file, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace App::ToolFiles
