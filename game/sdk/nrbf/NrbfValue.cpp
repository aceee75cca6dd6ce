/*
 * Turns stored bits back into typed values, with none for a different type tag and no conversion
 * between widths.
 */
#include "game/sdk/nrbf/NrbfValue.h"

namespace Kavora::Nrbf {

std::optional<bool> Primitive::AsBoolean() const {
    if (type != PrimitiveType::Boolean) {
        return std::nullopt;
    }
    return bits != 0;
}

std::optional<std::int32_t> Primitive::AsInt32() const {
    if (type != PrimitiveType::Int32) {
        return std::nullopt;
    }
    // Cutting to 32 bits first restores the sign: 0xFFFFFFFF gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::optional<std::int64_t> Primitive::AsInt64() const {
    if (type != PrimitiveType::Int64) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(bits);
}

}  // namespace Kavora::Nrbf
