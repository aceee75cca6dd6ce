// The level-completion record "game.bin" against arbitrary bytes, read by the game's own loading
// of the persistent data folder's file, then turned into the play order of a level list. Whatever
// the file holds, the play order names each level not yet completed once, the position stays in
// the list, and the record the game writes back reads as the record it read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorld.h"
#include "game/GameTypes.h"
#include "game/level-flow/GameApplication.h"

namespace {

using Fuzz::Require;

// A level list like the configuration's, with variants of one mini-game that the play order keeps
// apart.
const std::vector<std::string> kLevels = {"L1", "L2", "L3",      "L4",      "L5",        "L6",     "L7",
                                          "L8", "L9", "Cups_01", "Cups_02", "Bottle_01", "Cups_03"};

struct Harness {
    Harness() {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        Engine::RegisterEngineTypes(types);
        RegisterGameTypes(types);
        application = &world.World().CreateObject("GameApplication").AddComponent<GameApplication>();
    }

    Fuzz::FuzzWorld world;
    GameApplication* application = nullptr;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

void RequirePlayOrder(const GameApplication& application) {
    const std::vector<std::int32_t>& order = application.LevelIndices();
    std::set<std::int32_t> seen;
    for (const std::int32_t index : order) {
        Require(index >= 0 && static_cast<std::size_t>(index) < kLevels.size(),
                "the play order names levels of the list");
        Require(seen.insert(index).second, "the play order names each level once");
    }
    Require(order.size() + static_cast<std::size_t>(application.NumPlayedLevels()) == kLevels.size(),
            "every level is either completed or still to play");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& harness = TheHarness();
    GameApplication& application = *harness.application;
    Fuzz::FuzzWorld::WriteFile(application.SavedFilePath(), data, size);

    application.LoadData();
    const std::set<LevelHash> read = application.SavedLevelHashes();
    application.GenerateLevelList(kLevels);
    application.BeginLevel();
    RequirePlayOrder(application);
    Require(application.IsAtEndLevel() || !application.GetLevelName().empty(), "a level to play has a name");

    // The file's 16-bit count keeps what it holds within what the writer writes.
    application.SaveData();
    application.LoadData();
    Require(application.SavedLevelHashes() == read, "the record written back reads as the record read");
    return 0;
}
