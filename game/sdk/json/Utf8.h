#pragma once

#include <cstddef>
#include <string_view>

namespace Kavora {

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8 {
public:
    static bool IsValid(std::string_view text);
    // The length of the sequence a lead byte starts (1 to 4), or 0 for a byte that starts none.
    static std::size_t SequenceLength(unsigned char lead);
};

}  // namespace Kavora
