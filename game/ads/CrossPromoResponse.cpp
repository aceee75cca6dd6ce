/*
 * Converts a promotion's description between JSON and a struct of eight strings. Text goes through
 * JsonText::Parse to FromJson, which fills the struct member by member with ReadString; ToJson
 * writes the same eight keys, so a key renamed on one side must be renamed on the other.
 */
#include "game/ads/CrossPromoResponse.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "game/sdk/json/JsonMembers.h"
#include "game/sdk/json/JsonText.h"

namespace Kavora {
namespace {

// The optional starts with the current text, so a member that Read leaves untouched keeps it,
// while one that Read empties becomes "".
void ReadString(const JsonMembers& members, std::string_view name, std::string& out) {
    std::optional<std::string> value = out;
    members.Read(name, value);
    out = value.value_or("");
}

}  // namespace

// All eight parameters are strings, so the compiler cannot catch swapped arguments; the name comes
// third, between the click link and the impression link.
CrossPromoResponse::CrossPromoResponse(std::string imageLinkValue, std::string clickedLinkValue,
                                       std::string nameValue, std::string impressionLinkValue,
                                       std::string campaignIdValue, std::string bundleIdValue,
                                       std::string appIdValue, std::string resolutionValue)
    : imageLink(std::move(imageLinkValue)),
      clickedLink(std::move(clickedLinkValue)),
      name(std::move(nameValue)),
      impressionLink(std::move(impressionLinkValue)),
      campaignId(std::move(campaignIdValue)),
      bundleId(std::move(bundleIdValue)),
      appId(std::move(appIdValue)),
      resolution(std::move(resolutionValue)) {}

nlohmann::ordered_json CrossPromoResponse::ToJson() const {
    // An ordered_json object keeps insertion order, so the assignments below fix the order of the
    // keys. Empty strings are written too, not left out.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["imageLink"] = imageLink;
    json["clickedLink"] = clickedLink;
    json["name"] = name;
    json["impressionLink"] = impressionLink;
    json["campaignId"] = campaignId;
    json["bundleId"] = bundleId;
    json["appId"] = appId;
    json["resolution"] = resolution;
    return json;
}

CrossPromoResponse CrossPromoResponse::FromJson(const nlohmann::ordered_json& json) {
    const JsonMembers members(json, "CrossPromoResponse");
    CrossPromoResponse response;
    ReadString(members, "imageLink", response.imageLink);
    ReadString(members, "clickedLink", response.clickedLink);
    ReadString(members, "name", response.name);
    ReadString(members, "impressionLink", response.impressionLink);
    ReadString(members, "campaignId", response.campaignId);
    ReadString(members, "bundleId", response.bundleId);
    ReadString(members, "appId", response.appId);
    ReadString(members, "resolution", response.resolution);
    return response;
}

// Nothing is caught here: an exception from parsing or from reading the members goes on to the
// caller.
CrossPromoResponse CrossPromoResponse::FromJsonText(std::string_view text) {
    return FromJson(JsonText::Parse(text));
}

}  // namespace Kavora
