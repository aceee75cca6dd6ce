#pragma once

#include <filesystem>
#include <vector>

#include "engine/scene/ContentError.h"

// The references between the files of a content folder that the level flow follows, which no
// file shows on its own: every scene record names a scene document holding one mini-game
// manager, every level id of the default configuration has a scene record, every level has its
// three texts and every praise phrase the HUD can draw is in the translation table, in each
// language. Each problem names the file, the id and what is missing. A folder without the
// run-wide document has no level flow and nothing to check.
class LevelReferences {
public:
    // The languages every text must have, as the translation table's columns.
    static constexpr const char* kLanguages[] = {"EN", "SP", "JA", "ZH"};
    static constexpr const char* kDefaultConfiguration = "config/default-config.json";

    static std::vector<Engine::ContentError> Check(const std::filesystem::path& contentFolder);
};
