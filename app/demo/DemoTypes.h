#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Demo {

// Registers the demo scene's components (content/scenes/Demo.json); the engine's types must be
// registered first.
void RegisterDemoTypes(Engine::TypeRegistry& registry);

}  // namespace Demo
