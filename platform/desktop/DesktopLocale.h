#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Desktop {

// The user's locale on a desktop system, from the POSIX environment.
class DesktopLocale {
public:
    // Reads an environment variable: its value, or nullptr when it is not set (as std::getenv).
    using Lookup = std::function<const char*(const char* name)>;

    // LC_ALL when it is set and not empty, else LANG, else "".
    static std::string FromEnvironment(const Lookup& lookup);
    static std::string FromEnvironment();

    // The region of a POSIX locale name, upper-cased: "fr_FR.UTF-8" gives "FR", "zh_TW" gives
    // "TW", "sr_RS@latin" gives "RS". "" when it names no region ("en", "C", "POSIX", "") or the
    // region is not two or three letters or digits.
    static std::string Region(std::string_view locale);
};

}  // namespace Desktop
