#pragma once

#include <string>

#include "engine/core/CoreFwd.h"

// Which scene plays which level: a plain record that designers write inline (in the progression
// list, or as the coming-soon scene). Several records may name the same scene with different
// level ids; the scene learns which level it plays from the record bound into its context when it
// is set up. A leaf of its own (records/ includes nothing of the game): the level flow owns the
// records, and the level texts of meta/ read them too.
struct GameSceneInfo {
    static void RegisterType(Engine::TypeRegistry& registry);

    // The scene to load for this level.
    std::string sceneName;
    // The level id: the configuration's name of the level, also the key of its texts and the id
    // its analytics carry.
    std::string sceneId;

    const std::string& SceneName() const { return sceneName; }
    const std::string& SceneId() const { return sceneId; }

    friend bool operator==(const GameSceneInfo&, const GameSceneInfo&) = default;
};
