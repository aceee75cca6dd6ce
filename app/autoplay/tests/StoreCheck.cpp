// Checks what the store left in the stored settings after an autoplay run: every background the
// run printed as bought is owned, the last one bought is worn, and the balance is the one the last
// level line printed.
//
//   autoplay-store-check DATA-FOLDER AUTOPLAY-OUTPUT
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/meta/UnlockablesManager.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: autoplay-store-check DATA-FOLDER AUTOPLAY-OUTPUT\n");
        return 2;
    }
    std::ifstream output(argv[2]);
    std::vector<std::string> bought;
    std::int64_t coins = -1;
    for (std::string line; std::getline(output, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "bought") {
            bought.emplace_back();
            words >> bought.back();
        } else if (first == "level") {
            // level <number> <id> won|skipped <frames> frames <coins> coins
            std::string skip;
            for (int word = 0; word < 5; ++word) {
                words >> skip;
            }
            words >> coins;
        }
    }
    if (bought.empty() || coins < 0) {
        std::fprintf(stderr, "autoplay-store-check: the run bought nothing or played no level\n");
        return 1;
    }
    const Engine::Settings settings(std::filesystem::path(argv[1]) / "settings.sqlite");
    int problems = 0;
    for (const std::string& id : bought) {
        if (settings.GetInt(MetaGame::UnlockablesManager::UnlockedKey(id)) != 1) {
            std::fprintf(stderr, "autoplay-store-check: %s is not stored as owned\n", id.c_str());
            ++problems;
        }
    }
    if (settings.GetInt(MetaGame::UnlockablesManager::EquipedKey(bought.back())) != 1) {
        std::fprintf(stderr, "autoplay-store-check: %s is not stored as worn\n", bought.back().c_str());
        ++problems;
    }
    const std::int32_t stored = settings.GetInt(Economy::PlayerWallet::COINS_ID, -1);
    if (stored != coins) {
        std::fprintf(stderr, "autoplay-store-check: the stored balance is %d, the run ended on %lld\n",
                     stored, static_cast<long long>(coins));
        ++problems;
    }
    return problems == 0 ? 0 : 1;
}
