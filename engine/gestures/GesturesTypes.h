#pragma once

namespace Engine {

class TypeRegistry;

// Registers the gesture components (touch selection and dragging).
void RegisterGesturesTypes(TypeRegistry& registry);

}  // namespace Engine
