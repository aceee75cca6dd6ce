#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/platform/BridgeObject.h"

namespace Engine {

// An argument or an answer of the object bridge: none (the platform's null, or no value), a
// boolean, a 32-bit integer, a string or a platform object.
using BridgeValue = std::variant<std::monostate, bool, std::int32_t, std::string, BridgeObject>;

// None is the empty value or an object that is none.
inline bool IsNone(const BridgeValue& value) {
    if (const auto* object = std::get_if<BridgeObject>(&value)) {
        return object->IsNone();
    }
    return std::holds_alternative<std::monostate>(value);
}

}  // namespace Engine
