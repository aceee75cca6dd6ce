#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"
#include "game/records/GameSceneInfo.h"

// The scene record of every playable level, an asset file that designers edit. Its order is not
// the play order (the configuration decides that); it only has to hold a record for every id the
// configuration may name.
class GameSceneProgression : public Engine::Asset {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using List = std::vector<GameSceneInfo>;

    List miniGames;

    const List& MiniGamesProgression() const { return miniGames; }
};
