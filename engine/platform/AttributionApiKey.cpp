/*
 * Supplies the key set by the build, checks its form and shortens it for log lines.
 */
#include "engine/platform/AttributionApiKey.h"

#include <algorithm>

#ifndef PP_ATTRIBUTION_API_KEY
#error "The build defines PP_ATTRIBUTION_API_KEY for this file."
#endif

namespace Engine {
namespace {

constexpr std::size_t kShown = 4;
constexpr std::size_t kShortestShown = 8;

}  // namespace

std::string AttributionApiKey::FromBuild() {
    return PP_ATTRIBUTION_API_KEY;
}

bool AttributionApiKey::IsWellFormed(std::string_view key) {
    // The explicit ranges keep the test independent of the locale, and an empty key fails on
    // length.
    return key.size() == kLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

std::string AttributionApiKey::Masked(std::string_view key) {
    const std::string ellipsis = "\u2026";
    // A key of seven characters shows none of them, while one of eight shows its first four.
    if (key.size() < kShortestShown) {
        return ellipsis;
    }
    return std::string(key.substr(0, kShown)) + ellipsis;
}

}  // namespace Engine
