#include "engine/platform/PlatformTypes.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/platform/SystemLanguage.h"

namespace Engine {

void RegisterPlatformTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine/platform")) {
        return;
    }
    EnumNames<SystemLanguage>::Set(SystemLanguageNames());
}

}  // namespace Engine
