#include "engine/di/Installer.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiSystem.h"

namespace Engine {
namespace {

[[maybe_unused]] const auto& registered =
    TypeRegistry::Instance().Register<Installer, Component>("Installer");

}  // namespace

void Installer::OnCreate() {
    DiSystem::Of(GetWorld());
}

}  // namespace Engine
