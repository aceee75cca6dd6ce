#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace GameInput {
class InputManager;
}

// Hands the input manager to the components that read the finger (the scratch-off answer).
class InputInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<GameInput::InputManager> input;

    void InstallBindings(Engine::DiContext& context) override;
};
