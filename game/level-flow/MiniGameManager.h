#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"

namespace Audio {
class AudioManager;
}

// The one manager of a level: how far the player has got and whether the level was won or lost.
// Every mechanic's manager derives from it and feeds it progress, right and wrong answers; the
// rest of the level only listens to its four events. The first Win or Lose decides; later ones
// are ignored.
class MiniGameManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<> OnLevelCompleted;
    Engine::Event<> OnLevelFailed;
    Engine::Event<> OnWrongAnswer;
    Engine::Event<> OnProgressUpdated;
    Engine::Handle<Audio::AudioManager> audioManager;
    bool finished = false;
    float currentProgress = 0.0f;
    std::int32_t TargetProgress = 1;

    float Progress() const { return currentProgress; }
    // Stores the value and announces it, even when unchanged or after the level has finished.
    void SetProgress(float value);

    // Overrides keep the one-shot rule by testing and setting `finished` before raising.
    virtual void Win();
    virtual void Lose();

    void PlayCorrectFX();
    void DoOnWrong();
    void PlayWrongFX();
};
