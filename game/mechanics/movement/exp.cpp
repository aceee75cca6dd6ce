/*
 * Registers an empty component by name, with no fields or methods.
 */
#include "game/mechanics/movement/exp.h"

#include "engine/core/reflection/TypeRegistry.h"

void exp::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<exp, Engine::Component>("exp");
}
