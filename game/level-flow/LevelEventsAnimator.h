/*
 * Declares a component that listens to the level manager and passes its outcome to an animator.
 */
#pragma once

#include <string>

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MiniGameManager;

// Turns the level's win and loss into animation triggers.
class LevelEventsAnimator : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::Animator> animator;
    // Default trigger names; both are registered fields, so each object can carry its own.
    std::string successTrigger = "success";
    std::string failTrigger = "fail";
    Engine::Handle<MiniGameManager> gameManager;

protected:
    void OnStart() override;

private:
    void Succeeded();
    void Failed();
};
