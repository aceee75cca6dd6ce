#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Random identifiers (RFC 4122 version 4), written in the usual lower-case form
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (y is 8, 9, a or b).
class Uuid {
public:
    // 122 random bits from the kernel's generator; should that generator fail, the failure is
    // logged and the system's random device fills in.
    static std::string NewV4();

    // Whether the text is a UUID in that form (any version, either letter case).
    static bool IsWellFormed(std::string_view text);
};

}  // namespace Engine
