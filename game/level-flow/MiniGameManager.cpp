/*
 * Turns calls from a level's mechanic into events and sound effects. Win and Lose share one flag
 * that decides the outcome, while progress and wrong answers go out without consulting it. Sound
 * is optional: without an audio manager the effects are skipped silently and the events are still
 * raised.
 */
#include "game/level-flow/MiniGameManager.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/AudioManager.h"

void MiniGameManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<MiniGameManager, Engine::Component>("MiniGameManager")
        .Field("TargetProgress", &MiniGameManager::TargetProgress)
        .Injected("audioManager", &MiniGameManager::audioManager)
        .Method("Win", &MiniGameManager::Win)
        .Method("Lose", &MiniGameManager::Lose)
        .Method("SetProgress", &MiniGameManager::SetProgress)
        .Method("PlayCorrectFX", &MiniGameManager::PlayCorrectFX)
        .Method("DoOnWrong", &MiniGameManager::DoOnWrong)
        .Method("PlayWrongFX", &MiniGameManager::PlayWrongFX);
}

void MiniGameManager::SetProgress(float value) {
    currentProgress = value;
    OnProgressUpdated.Raise();
}

void MiniGameManager::Win() {
    if (finished) {
        return;
    }
    // Set before raising, so that a listener which calls Win or Lose in response finds the level
    // already decided.
    finished = true;
    OnLevelCompleted.Raise();
}

void MiniGameManager::Lose() {
    if (finished) {
        return;
    }
    finished = true;
    OnLevelFailed.Raise();
}

void MiniGameManager::PlayCorrectFX() {
    if (Audio::AudioManager* audio = audioManager.Get()) {
        audio->PlayCorrectSFX();
    }
}

void MiniGameManager::DoOnWrong() {
    PlayWrongFX();
    OnWrongAnswer.Raise();
}

void MiniGameManager::PlayWrongFX() {
    if (Audio::AudioManager* audio = audioManager.Get()) {
        audio->PlayWrongSFX();
    }
}
