#pragma once

#include "engine/core/CoreFwd.h"

// Registers the records that several subsystems share (which scene plays which level).
void RegisterGameRecordTypes(Engine::TypeRegistry& registry);
