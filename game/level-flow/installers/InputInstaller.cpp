#include "game/level-flow/installers/InputInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/InputManager.h"

namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<InputInstaller, Engine::Installer>("InputInstaller")
                             .Field("input", &InputInstaller::input);

}  // namespace

void InputInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(input);
}
