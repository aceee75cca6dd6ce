/*
 * Connects the beard's events to the level's progress, sounds and win. All the wiring happens once
 * in OnStart; after that the beard drives everything through its events.
 */
#include "game/mechanics/tap-timing/CutTheBeardManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/tap-timing/BeardObject.h"

namespace InGame::CTB {

void CutTheBeardManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CutTheBeardManager, MiniGameManager>("CutTheBeardManager")
        .Field("beard", &CutTheBeardManager::beard);
}

void CutTheBeardManager::OnStart() {
    BeardObject* object = beard.Get();
    if (object == nullptr) {
        Engine::Log::Error("CutTheBeardManager has no beard: the level cannot be played", Object().Name());
        return;
    }
    MiniGameManager* self = this;
    object->OnStagesCompleted.Subscribe<MiniGameManager>(self, &MiniGameManager::Win);
    object->OnStagesCompleted.Subscribe<MiniGameManager>(self, &MiniGameManager::PlayCorrectFX);
    object->OnStageChanged.Subscribe<MiniGameManager>(self, &MiniGameManager::PlayCorrectFX);
    object->OnProgressed.Subscribe<CutTheBeardManager>(this, &CutTheBeardManager::Progressed);
    // Matches one progress point per counted tap: 2 stages of 3 taps give 6. It is computed once
    // here, so later changes to the beard's fields do not alter it.
    TargetProgress = object->TargetStage() * object->TapsToProgress();
}

void CutTheBeardManager::Progressed() {
    // The beard raises OnProgressed before its stage events, so the last tap is counted before Win
    // runs.
    SetProgress(Progress() + 1.0f);
}

}  // namespace InGame::CTB
