#include "game/sdk/nrbf/NrbfPrimitives.h"

#include <string>

#include "game/sdk/json/Utf8.h"
#include "game/sdk/nrbf/NrbfCursor.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfSink.h"

namespace Kavora::Nrbf {

bool Primitives::IsValue(PrimitiveType type) {
    return type == PrimitiveType::Char || type == PrimitiveType::Decimal || FixedWidth(type) != 0;
}

std::size_t Primitives::FixedWidth(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

PrimitiveType Primitives::ReadType(Cursor& cursor) {
    const std::uint8_t code = cursor.Byte();
    const auto type = static_cast<PrimitiveType>(code);
    if (!IsValue(type)) {
        cursor.Fail("primitive type " + std::to_string(code) + ", which is no value type,");
    }
    return type;
}

Primitive Primitives::Read(Cursor& cursor, PrimitiveType type) {
    Primitive value{type, 0, {}};
    if (type == PrimitiveType::Decimal) {
        value.text = cursor.String();
    } else if (type == PrimitiveType::Char) {
        const std::uint8_t lead = cursor.Byte();
        const std::size_t length = Utf8::SequenceLength(lead);
        if (length == 0) {
            cursor.Fail("a Char that is not UTF-8");
        }
        const auto rest = cursor.Bytes(length - 1);
        value.text.assign(1, static_cast<char>(lead));
        value.text.append(reinterpret_cast<const char*>(rest.data()), rest.size());
        if (!Utf8::IsValid(value.text)) {
            cursor.Fail("a Char that is not UTF-8");
        }
    } else {
        value.bits = cursor.Fixed(FixedWidth(type));
    }
    return value;
}

void Primitives::Write(Sink& sink, const Primitive& value) {
    if (value.type == PrimitiveType::Decimal) {
        sink.String(value.text);
    } else if (value.type == PrimitiveType::Char) {
        if (value.text.empty() || !Utf8::IsValid(value.text) ||
            Utf8::SequenceLength(static_cast<unsigned char>(value.text[0])) != value.text.size()) {
            throw Error("a Char value to write is not one UTF-8 character");
        }
        for (const char c : value.text) {
            sink.Byte(static_cast<std::uint8_t>(c));
        }
    } else if (IsValue(value.type)) {
        sink.Fixed(value.bits, FixedWidth(value.type));
    } else {
        throw Error("a primitive to write has no value type");
    }
}

}  // namespace Kavora::Nrbf
