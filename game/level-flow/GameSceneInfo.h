#pragma once

#include <string>

#include "engine/core/Asset.h"

// Which scene plays which level: a designer-edited record. Several records may name the same
// scene with different level ids; the scene learns which level it plays from the record bound
// into its context when it is set up.
class GameSceneInfo : public Engine::Asset {
public:
    // The scene to load for this level.
    std::string sceneName;
    // The level id: the configuration's name of the level, also the key of its texts and the id
    // its analytics carry.
    std::string sceneId;

    const std::string& SceneName() const { return sceneName; }
    const std::string& SceneId() const { return sceneId; }
};
