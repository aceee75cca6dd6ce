#pragma once

#include <cstddef>

#include "game/sdk/nrbf/NrbfTypes.h"
#include "game/sdk/nrbf/NrbfValue.h"

namespace Kavora::Nrbf {

class Cursor;
class Sink;

// Primitive values in the widths their types give: Boolean, Byte and SByte one byte, Int16 and
// UInt16 two, Int32, UInt32 and Single four, Int64, UInt64, Double, TimeSpan and DateTime eight;
// Char one UTF-8 character; Decimal its text as a string.
class Primitives {
public:
    // Whether a value of the type can stand in a stream (Null and String cannot).
    static bool IsValue(PrimitiveType type);
    // The width of a fixed-width type; 0 for Char, Decimal and the types that are no value.
    static std::size_t FixedWidth(PrimitiveType type);

    static PrimitiveType ReadType(Cursor& cursor);
    static Primitive Read(Cursor& cursor, PrimitiveType type);
    static void Write(Sink& sink, const Primitive& value);
};

}  // namespace Kavora::Nrbf
