#pragma once

#include <iomanip>
#include <sstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/testing/TouchFixture.h"

namespace GameTesting {

// A touch test for a mechanic's manager: the level's sounds, and a journal of the manager's four
// events ("completed", "failed", "wrong", "progress 2.0") in the order they are raised.
class MechanicTest : public TouchTest {
protected:
    void Watch(MiniGameManager& manager) {
        manager.audioManager = *sounds;
        manager.OnLevelCompleted.Subscribe([this] { journal.push_back("completed"); });
        manager.OnLevelFailed.Subscribe([this] { journal.push_back("failed"); });
        manager.OnWrongAnswer.Subscribe([this] { journal.push_back("wrong"); });
        manager.OnProgressUpdated.Subscribe([this, &manager] {
            std::ostringstream line;
            line << "progress " << std::fixed << std::setprecision(1) << manager.Progress();
            journal.push_back(line.str());
        });
    }
    // How many times the first clip of the list has been started.
    int Starts(const Audio::AudioManager::ClipList& clips) const {
        int count = 0;
        for (const auto& play : Engine::AudioSystem::Of(world).Recording()->Plays()) {
            count += play.clip == clips.front() ? 1 : 0;
        }
        return count;
    }
    // An animator whose controller only declares the given parameters (triggers unless named in
    // `integers` or `bools`), so that tests can read what a mechanic set on it.
    static Engine::Animator& ParameterAnimator(Engine::SceneObject& object,
                                               std::initializer_list<const char*> triggers,
                                               std::initializer_list<const char*> integers = {},
                                               std::initializer_list<const char*> bools = {}) {
        auto controller = std::make_shared<Engine::AnimatorController>();
        for (const char* name : triggers) {
            controller->AddTrigger(name);
        }
        for (const char* name : integers) {
            controller->AddInt(name);
        }
        for (const char* name : bools) {
            controller->AddBool(name);
        }
        controller->AddState("Idle");
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.controller = controller;
        return animator;
    }

    Audio::AudioManager* sounds = &Sounds();
};

}  // namespace GameTesting
