#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>

namespace Engine {

// One argument of a composite format ("{0}" ...): an integer, a floating-point number, a text or
// a flag.
using FormatArg = std::variant<int64_t, double, std::string, bool>;

// The kinds of value that convert to a FormatArg: integers, floating-point numbers, bools, chars
// and anything that reads as a string_view (std::string, const char*, literals).
template <typename T>
concept FormatArgSource = std::is_arithmetic_v<std::remove_cvref_t<T>> ||
    std::convertible_to<T, std::string_view> || std::same_as<std::remove_cvref_t<T>, FormatArg>;

namespace Detail {

// A float becomes the double of its shortest decimal form, so 0.1f prints as "0.1", as it reads,
// not as the 0.100000001490116... that a plain widening would give.
inline double WidenFloat(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    if (written.ec == std::errc{}) {
        std::from_chars(buffer, written.ptr, widened);
    }
    return widened;
}

}  // namespace Detail

// Converts a value to a FormatArg. Unsigned values beyond the int64 range saturate at its
// maximum; a null const char* becomes the empty text.
template <FormatArgSource T>
FormatArg MakeFormatArg(T&& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::same_as<Plain, FormatArg>) {
        return std::forward<T>(value);
    } else if constexpr (std::same_as<Plain, bool>) {
        return value;
    } else if constexpr (std::same_as<Plain, char>) {
        return std::string(1, value);
    } else if constexpr (std::same_as<Plain, float>) {
        return Detail::WidenFloat(value);
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_integral_v<Plain>) {
        if constexpr (std::is_unsigned_v<Plain> && sizeof(Plain) >= sizeof(int64_t)) {
            constexpr auto kMax = static_cast<Plain>(std::numeric_limits<int64_t>::max());
            return static_cast<int64_t>(value > kMax ? kMax : value);
        } else {
            return static_cast<int64_t>(value);
        }
    } else if constexpr (std::is_pointer_v<Plain>) {
        return value == nullptr ? std::string() : std::string(value);
    } else {
        return std::string(std::string_view(value));
    }
}

}  // namespace Engine
