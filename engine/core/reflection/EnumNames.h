#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// The names scene data uses for the values of an enumeration. Each enumeration that appears in a
// registered field declares them once, next to its registration:
//   const bool named = Engine::EnumNames<BodyType>::Set({{BodyType::Dynamic, "Dynamic"}, ...});
template <class E>
class EnumNames {
    static_assert(std::is_enum_v<E>);

public:
    static bool Set(std::vector<std::pair<E, std::string>> names) {
        Table() = std::move(names);
        return true;
    }
    static bool Known() { return !Table().empty(); }
    static std::optional<std::string> Name(E value) {
        for (const auto& [v, name] : Table()) {
            if (v == value) {
                return name;
            }
        }
        return std::nullopt;
    }
    static std::optional<E> Parse(std::string_view name) {
        for (const auto& [v, n] : Table()) {
            if (n == name) {
                return v;
            }
        }
        return std::nullopt;
    }
    static const std::vector<std::pair<E, std::string>>& All() { return Table(); }

private:
    static std::vector<std::pair<E, std::string>>& Table() {
        static std::vector<std::pair<E, std::string>> table;
        return table;
    }
};

}  // namespace Engine
