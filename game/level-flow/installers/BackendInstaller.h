#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Backend {
class AnalyticsManager;
}

// Hands the analytics manager to the components that report what the player does with a level.
class BackendInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Backend::AnalyticsManager> analyticsManager;

    void InstallBindings(Engine::DiContext& context) override;
};
