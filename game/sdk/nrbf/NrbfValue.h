#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "game/sdk/nrbf/NrbfTypes.h"

namespace Kavora::Nrbf {

// A primitive value in the width its type gives. Fixed-width kinds keep their little-endian bytes
// in `bits` (zero-extended); Char keeps its UTF-8 bytes and Decimal its text in `text`.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;

    static Primitive Boolean(bool value) { return {PrimitiveType::Boolean, value ? 1u : 0u, {}}; }
    static Primitive Int32(std::int32_t value) {
        return {PrimitiveType::Int32, static_cast<std::uint32_t>(value), {}};
    }
    static Primitive Int64(std::int64_t value) {
        return {PrimitiveType::Int64, static_cast<std::uint64_t>(value), {}};
    }

    // The value when it is of that type, else none.
    std::optional<bool> AsBoolean() const;
    std::optional<std::int32_t> AsInt32() const;
    std::optional<std::int64_t> AsInt64() const;

    bool operator==(const Primitive&) const = default;
};

// A reference to an object of the graph by its object id.
struct ObjectRef {
    std::int32_t id = 0;

    bool operator==(const ObjectRef&) const = default;
};

// A member value or an array element: null, a primitive, or an object of the graph (strings,
// classes and arrays are objects, whether the stream wrote them in place or referenced them).
using Value = std::variant<std::monostate, Primitive, ObjectRef>;

}  // namespace Kavora::Nrbf
