#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "game/level-flow/GameSceneInfo.h"

// The scene record of every playable level, edited by designers. Its order is not the play order
// (the configuration decides that); it only has to hold a record for every id the configuration
// may name.
class GameSceneProgression : public Engine::Asset {
public:
    using List = std::vector<std::shared_ptr<GameSceneInfo>>;

    List miniGames;

    const List& MiniGamesProgression() const { return miniGames; }
};
