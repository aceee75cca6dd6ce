#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/sdk/nrbf/NrbfTypes.h"
#include "game/sdk/nrbf/NrbfValue.h"

// The objects of a record graph, as plain data.
namespace Kavora::Nrbf {

// The declared type of a class member or of array elements.
struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::int32_t libraryId = 0;                     // Class

    bool operator==(const MemberType&) const = default;
};

// What a class record says about its class; objects written later with ClassWithId share it.
struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::optional<std::vector<MemberType>> memberTypes;  // none: the record carried no types
    std::optional<std::int32_t> libraryId;               // none: a system class

    // The position of the first member of that name.
    std::optional<std::size_t> IndexOf(std::string_view member) const;
};

struct ClassObject {
    std::size_t classIndex = 0;  // into the graph's classes
    std::vector<Value> members;  // in the order of the class's member names
};

struct ArrayEntry {
    std::int32_t index = 0;
    Value value;
};

// An array of any shape. Null elements are not stored (a stream may declare millions of them in
// a few bytes): `entries` holds the others in index order. Arrays of primitives keep their values
// as written, in `primitiveBytes`.
struct ArrayObject {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths{0};   // one per dimension
    std::vector<std::int32_t> lowerBounds;  // one per dimension for the Offset kinds, else empty
    MemberType elementType;
    std::int32_t count = 0;  // the number of elements: the product of the lengths
    std::vector<ArrayEntry> entries;
    std::vector<std::uint8_t> primitiveBytes;

    // Whether arrays of the kind carry lower bounds (the Offset kinds).
    static bool HasLowerBounds(BinaryArrayType type) {
        return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
               type == BinaryArrayType::RectangularOffset;
    }
};

struct StringObject {
    std::string value;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

}  // namespace Kavora::Nrbf
