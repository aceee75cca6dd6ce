/*
 * Finds the user's locale name in environment variables and picks the region out of such a name.
 * The lookup is passed in as a function, so a source other than std::getenv can serve.
 */
#include "platform/desktop/DesktopLocale.h"

#include <cstdlib>

namespace Desktop {
namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Unlike std::toupper, this does not depend on the process locale and accepts negative char
// values.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string DesktopLocale::FromEnvironment(const Lookup& lookup) {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = lookup ? lookup(name) : nullptr;
        // Empty counts as unset: LC_ALL="" with LANG="de_DE" gives "de_DE".
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
}

std::string DesktopLocale::FromEnvironment() {
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string DesktopLocale::Region(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = locale.find_first_of(".@");
    // Cut first, so that an underscore in the codeset or modifier is not taken for the separator.
    // In "fr_FR.UTF-8" the cut is at 5 and the separator at 2, which leaves "FR".
    const std::string_view name = locale.substr(0, end);
    const std::size_t separator = name.find('_');
    if (separator == std::string_view::npos) {
        return "";
    }
    const std::string_view region = name.substr(separator + 1);
    if (region.size() < 2 || region.size() > 3) {
        return "";
    }
    std::string upper;
    for (const char c : region) {
        if (!IsAsciiLetterOrDigit(c)) {
            return "";
        }
        upper += AsciiUpper(c);
    }
    return upper;
}

}  // namespace Desktop
