/*
 * Builds a store URL from two checked strings. StoreUrl refuses the whole link when IsPackageName
 * fails but merely drops the referrer when IsCampaignId does. Both checks admit only ASCII
 * characters that need no URL escaping, so the text is appended as it stands.
 */
#include "game/ads/StoreLink.h"

#include <algorithm>

namespace Kavora {
namespace {

constexpr std::size_t kMaximumPackageName = 255;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSegment(std::string_view segment) {
    return !segment.empty() && IsAsciiLetter(segment.front()) && std::ranges::all_of(segment, [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
    });
}

}  // namespace

std::optional<std::string> StoreLink::StoreUrl(std::string_view bundleId, std::string_view campaignId) {
    if (!IsPackageName(bundleId)) {
        return std::nullopt;
    }
    std::string url = "market://details?id=" + std::string(bundleId);
    if (IsCampaignId(campaignId)) {
        url += "&referrer=campaign_id%253D" + std::string(campaignId);
    }
    return url;
}

bool StoreLink::IsPackageName(std::string_view bundleId) {
    if (bundleId.size() > kMaximumPackageName) {
        return false;
    }
    int segments = 0;
    for (std::size_t start = 0;; ++segments) {
        const std::size_t dot = bundleId.find('.', start);
        // A length of npos makes substr take the rest, which is the last segment. After a trailing
        // dot, as in "a.b.", start equals the size and the empty segment fails.
        if (!IsSegment(bundleId.substr(start, dot == std::string_view::npos ? dot : dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            // segments counts those before the last: "com.game" has 1 and passes, "game" has 0 and
            // fails.
            return segments + 1 >= 2;
        }
        start = dot + 1;
    }
}

bool StoreLink::IsCampaignId(std::string_view campaignId) {
    return !campaignId.empty() && std::ranges::all_of(campaignId, [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace Kavora
