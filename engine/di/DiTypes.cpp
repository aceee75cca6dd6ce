/*
 * Registers Installer if BeginModule accepts the module name, and does nothing more when it
 * returns false.
 */
#include "engine/di/DiTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/Installer.h"

namespace Engine {

void RegisterDiTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine/di")) {
        return;
    }
    Installer::RegisterType(registry);
}

}  // namespace Engine
