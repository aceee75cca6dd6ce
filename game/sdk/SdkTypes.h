#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the publisher services' build-settings record and components (attribution, push, tracking).
void RegisterSdkTypes(Engine::TypeRegistry& registry);
