/*
 * Registers the installer base class and has OnCreate ask for the world's DiSystem, which an
 * override skips unless it calls the base.
 */
#include "engine/di/Installer.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiSystem.h"

namespace Engine {

void Installer::RegisterType(TypeRegistry& registry) {
    registry.Register<Installer, Component>("Installer");
}

void Installer::OnCreate() {
    DiSystem::Of(GetWorld());
}

}  // namespace Engine
