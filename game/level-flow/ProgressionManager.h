#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/records/GameSceneInfo.h"

// Connects the play position of GameApplication to the game's scenes: it looks the current level
// id up in the designers' scene-record list and falls back to the coming-soon scene when there is
// nothing (left) to play. It holds no play state of its own; the map is built once, when the
// component is created, so that it is ready before any level scene's context is installed.
class ProgressionManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using SceneMap = std::map<std::string, GameSceneInfo, std::less<>>;

    std::shared_ptr<GameSceneProgression> baseProgression;
    GameSceneInfo comingSoonScene;

    // The number shown to the player for the current level (not an index into any list).
    std::int32_t GetCurrentLevelIndex() const;
    // Records the current level as completed and moves to the next.
    void AdvanceProgress();
    // The record of the level to play now, or the coming-soon record at the end of the list or
    // for an id no record carries.
    GameSceneInfo GetCurrentPlayerProgressionSceneInfo() const;

    // The list of baseProgression itself, not a copy (empty when none was set).
    const GameSceneProgression::List& CurrentProgression() const { return *currentProgression; }
    // Level id -> record, as the list stood when the component was created; the first record of
    // an id wins.
    const SceneMap& SceneNameMap() const { return sceneNameMap; }

protected:
    void OnCreate() override;

private:
    void BuildMap();

    std::shared_ptr<const GameSceneProgression::List> currentProgression =
        std::make_shared<const GameSceneProgression::List>();
    SceneMap sceneNameMap;
};
