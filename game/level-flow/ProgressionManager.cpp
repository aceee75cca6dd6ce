/*
 * Resolves the level id held by GameApplication to a scene record. OnCreate indexes the designers'
 * list by id, and later queries combine that index with the application's current position.
 * GameApplication is fetched anew on each call, and its absence is logged and answered with a
 * fallback instead of a crash.
 */
#include "game/level-flow/ProgressionManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/GameApplication.h"

void ProgressionManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ProgressionManager, Engine::Component>("ProgressionManager")
        .Field("baseProgression", &ProgressionManager::baseProgression)
        .Field("comingSoonScene", &ProgressionManager::comingSoonScene)
        .Method("AdvanceProgress", &ProgressionManager::AdvanceProgress);
}

void ProgressionManager::OnCreate() {
    BuildMap();
}

void ProgressionManager::BuildMap() {
    sceneNameMap.clear();
    if (!baseProgression) {
        Engine::Log::Error(
            "ProgressionManager has no scene-record list: every level shows the coming-soon scene",
            Object().Name());
        // An empty list instead of null, because CurrentProgression() dereferences the pointer
        // unchecked.
        currentProgression = std::make_shared<const GameSceneProgression::List>();
        return;
    }
    // Aliasing pointer: the asset's own list, kept alive with the asset.
    currentProgression =
        std::shared_ptr<const GameSceneProgression::List>(baseProgression, &baseProgression->miniGames);
    for (const GameSceneInfo& record : *currentProgression) {
        // The map stores copies, so a later edit of the asset's list shows in CurrentProgression()
        // but not in lookups by id.
        sceneNameMap.try_emplace(record.sceneId, record);  // the first record of an id wins
    }
}

std::int32_t ProgressionManager::GetCurrentLevelIndex() const {
    const GameApplication* app = GameApplication::Instance();
    if (app == nullptr) {
        Engine::Log::Error("ProgressionManager: there is no GameApplication to ask for the level number",
                           Object().Name());
        // With no application there is no number to show, so 0 stands in for it.
        return 0;
    }
    return app->GetLevelNumber();
}

void ProgressionManager::AdvanceProgress() {
    GameApplication* app = GameApplication::Instance();
    if (app == nullptr) {
        Engine::Log::Error("ProgressionManager: there is no GameApplication to advance", Object().Name());
        return;
    }
    app->NextLevel();
}

GameSceneInfo ProgressionManager::GetCurrentPlayerProgressionSceneInfo() const {
    const GameApplication* app = GameApplication::Instance();
    if (app == nullptr) {
        Engine::Log::Error("ProgressionManager: there is no GameApplication; showing the coming-soon scene",
                           Object().Name());
    } else if (!app->IsAtEndLevel()) {
        // An id without a record falls through to the coming-soon scene without a log entry; only
        // a missing application is logged.
        if (const auto found = sceneNameMap.find(app->GetLevelName()); found != sceneNameMap.end()) {
            return found->second;
        }
    }
    return comingSoonScene;
}
