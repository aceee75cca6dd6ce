#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Localization {
class LocalizationManager;
}

// Hands the localization manager to the text components and the language buttons.
class LocalizationInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Localization::LocalizationManager> localizationManager;

    void InstallBindings(Engine::DiContext& context) override;
};
