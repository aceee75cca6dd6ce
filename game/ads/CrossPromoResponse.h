#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Kavora {

// One promoted game as the backend describes it (an element of the fetch answer, or the built-in
// default in "cp_def.bin"). Every member is a string; JSON null and missing members read as "".
struct CrossPromoResponse {
    std::string imageLink;  // the sprite sheet; "" means: use the cached file of this position
    std::string clickedLink;
    std::string name;
    std::string impressionLink;
    std::string campaignId;
    std::string bundleId;
    std::string appId;       // unused
    std::string resolution;  // "256x256": only the number before the first "x" counts

    CrossPromoResponse() = default;
    CrossPromoResponse(std::string imageLinkValue, std::string clickedLinkValue, std::string nameValue,
                       std::string impressionLinkValue, std::string campaignIdValue,
                       std::string bundleIdValue, std::string appIdValue, std::string resolutionValue);

    nlohmann::ordered_json ToJson() const;
    // Throws JsonError for a value that is not an object or a member that is not a string.
    static CrossPromoResponse FromJson(const nlohmann::ordered_json& json);
    static CrossPromoResponse FromJsonText(std::string_view text);

    bool operator==(const CrossPromoResponse&) const = default;
};

}  // namespace Kavora
