#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/level-flow/LevelHash.h"

namespace App::Testing {

// The levels over consecutive runs of the autoplay on one data folder: every level played is won,
// none completed in an earlier run ("game.bin") is played again, every level won is recorded and
// stays recorded, the play position only goes on, and the last run ends the game with every
// configured level completed. The store visits too: no item is bought twice, and every item
// bought is owned in the stored settings from then on.
class LevelLedger {
public:
    explicit LevelLedger(std::vector<std::string> levels) : levels_(std::move(levels)) {}

    // Whether the stored settings own a store item, by id.
    using Owned = std::function<bool(const std::string&)>;

    // Checks one run: the autoplay's lines, the levels "game.bin" holds after it and the items
    // the settings own. With `toTheEnd`, the run was to play the game out.
    std::vector<std::string> Add(const std::vector<std::string>& lines, const std::set<LevelHash>& completed,
                                 const Owned& owned, bool toTheEnd);

private:
    struct Line {
        std::int32_t number = 0;
        std::string id;
        bool won = false;
    };
    static std::optional<Line> Read(const std::string& line);
    // The item of a store line ("bought ID PRICE coins").
    static std::optional<std::string> ReadPurchase(const std::string& line);
    void CheckPurchases(const std::vector<std::string>& bought, const Owned& owned,
                        std::vector<std::string>& problems);

    std::vector<std::string> levels_;
    std::set<LevelHash> completed_;
    std::set<std::string> bought_;
    std::int32_t lastNumber_ = 0;
};

}  // namespace App::Testing
