#pragma once

#include "engine/core/Component.h"
#include "engine/di/DiFwd.h"

namespace Engine {

// A component that tells the container which instance answers for which type. A scene's
// installers install into that scene's context; installers on objects kept across scenes install
// into the run-wide context. Before InstallBindings runs, the installer's own injected fields are
// filled from the context above the one it installs into (see DiSystem).
class Installer : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    virtual void InstallBindings(DiContext& context) = 0;

protected:
    // Makes sure the container exists, so a scene with installers is always set up.
    void OnCreate() override;
};

}  // namespace Engine
