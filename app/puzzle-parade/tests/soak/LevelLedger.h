#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/level-flow/LevelHash.h"

namespace App::Testing {

// The levels over consecutive runs of the autoplay on one data folder: every level played is won,
// none completed in an earlier run ("game.bin") is played again, every level won is recorded and
// stays recorded, the play position only goes on, and the last run ends the game with every
// configured level completed.
class LevelLedger {
public:
    explicit LevelLedger(std::vector<std::string> levels) : levels_(std::move(levels)) {}

    // Checks one run: the autoplay's lines and the levels "game.bin" holds after it. With
    // `toTheEnd`, the run was to play the game out.
    std::vector<std::string> Add(const std::vector<std::string>& lines, const std::set<LevelHash>& completed,
                                 bool toTheEnd);

private:
    struct Line {
        std::int32_t number = 0;
        std::string id;
        bool won = false;
    };
    static std::optional<Line> Read(const std::string& line);

    std::vector<std::string> levels_;
    std::set<LevelHash> completed_;
    std::int32_t lastNumber_ = 0;
};

}  // namespace App::Testing
