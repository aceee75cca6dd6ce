#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// The argument of a method called by name (action lists, animation events, messages): none,
// or one value of the kinds scene data can hold.
using Value = std::variant<std::monostate, bool, std::int32_t, float, std::string, Vector2, Vector3, Color,
                           Handle<SceneObject>>;

// Converts a value to the parameter type of a method; numbers convert between each other, and a
// value of another kind gives the type's default.
template <class T>
T ValueAs(const Value& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        if (const auto* b = std::get_if<bool>(&value))
            return *b;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<U>) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            return static_cast<U>(*i);
        if (const auto* f = std::get_if<float>(&value))
            return static_cast<U>(*f);
        if (const auto* b = std::get_if<bool>(&value))
            return static_cast<U>(*b ? 1 : 0);
        return U{};
    } else if constexpr (std::is_floating_point_v<U>) {
        if (const auto* f = std::get_if<float>(&value))
            return static_cast<U>(*f);
        if (const auto* i = std::get_if<std::int32_t>(&value))
            return static_cast<U>(*i);
        return U{};
    } else if constexpr (std::is_enum_v<U>) {
        // Enumerations travel as their number, as MakeValue writes them.
        return static_cast<U>(ValueAs<std::int32_t>(value));
    } else {
        if (const auto* v = std::get_if<U>(&value))
            return *v;
        return U{};
    }
}

// Whether a value can hold an argument of type T, that is, whether MakeValue accepts it.
template <class T>
concept ValueArgument = std::is_arithmetic_v<std::remove_cvref_t<T>> ||
    std::is_enum_v<std::remove_cvref_t<T>> || std::is_convertible_v<std::remove_cvref_t<T>, std::string> ||
    std::is_constructible_v<Value, std::remove_cvref_t<T>>;

// The value holding a method's argument of type T.
template <class T>
Value MakeValue(T&& argument) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return Value{argument};
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        return Value{static_cast<std::int32_t>(argument)};
    } else if constexpr (std::is_floating_point_v<U>) {
        return Value{static_cast<float>(argument)};
    } else if constexpr (std::is_convertible_v<U, std::string>) {
        return Value{std::string(argument)};
    } else {
        return Value{std::forward<T>(argument)};
    }
}

}  // namespace Engine
