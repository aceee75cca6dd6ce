#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The install-attribution SDK's API key of this application, a setting of the build
// (PP_ATTRIBUTION_API_KEY): 32 characters, upper-case letters and digits. It is never logged in
// full; log lines show Masked(key).
class AttributionApiKey {
public:
    static constexpr std::size_t kLength = 32;

    // The key this build was made with.
    static std::string FromBuild();
    // 32 characters, each an upper-case letter A-Z or a digit.
    static bool IsWellFormed(std::string_view key);
    // The first four characters and an ellipsis ("ABCD…"); only the ellipsis for a key shorter
    // than eight characters, whose four would be most of it.
    static std::string Masked(std::string_view key);
};

}  // namespace Engine
