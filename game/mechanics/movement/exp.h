#pragma once

#include "engine/core/Component.h"

// A component without behaviour, which scene data may place on an object. The class shares its
// name with the C library's exponential function, so outside its own members it is named as
// `class exp`.
class exp : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
};
