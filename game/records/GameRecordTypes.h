#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the records that several subsystems share (which scene plays which level).
void RegisterGameRecordTypes(Engine::TypeRegistry& registry);
