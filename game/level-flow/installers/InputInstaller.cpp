/*
 * Registers one handle as the field input and binds it in the context that the installer is run
 * with.
 */
#include "game/level-flow/installers/InputInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/InputManager.h"

void InputInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<InputInstaller, Engine::Installer>("InputInstaller")
        .Field("input", &InputInstaller::input);
}

void InputInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(input);
}
