/*
 * Checks two pure functions on locale names with tables of cases: one takes the region out of a
 * name, the other picks the name from the environment through a lookup function, so the real
 * environment is left alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/desktop/DesktopLocale.h"

namespace Desktop {
namespace {

TEST(DesktopLocaleTest, RegionOfLocaleNames) {
    // The region is the part after the underscore, cut at a dot or an at sign and put in capitals:
    // de_de.utf8 gives DE. Three digits also count, as in es_419, while other forms such as
    // en_USA_X give an empty text.
    const struct {
        const char* locale;
        const char* region;
    } cases[] = {
        {"fr_FR.UTF-8", "FR"},
        {"zh_TW", "TW"},
        {"en", ""},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"C.UTF-8", ""},
        {"sr_RS@latin", "RS"},
        {"de_de.utf8", "DE"},
        {"es_419", "419"},
        {"en_", ""},
        {"en_USA_X", ""},
        {"ja_JP.eucJP", "JP"},
        {"x_\xC3\xA9t", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopLocale::Region(c.locale), c.region) << '"' << c.locale << '"';
    }
}

TEST(DesktopLocaleTest, LcAllComesBeforeLangAndEmptyCountsAsUnset) {
    const struct {
        std::map<std::string, std::string> environment;
        const char* locale;
    } cases[] = {
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "fr_FR.UTF-8"},
        {{{"LANG", "zh_TW"}}, "zh_TW"},
        {{{"LC_ALL", ""}, {"LANG", "en_GB"}}, "en_GB"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Answers like getenv: null for a name that is not set. The pointer refers into the case's
        // own map, which outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DesktopLocale::FromEnvironment(lookup), c.locale);
    }
}

}  // namespace
}  // namespace Desktop
