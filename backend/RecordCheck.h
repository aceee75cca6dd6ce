#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BackendStandin {

// Checks a request body against the JSON conventions of the game's backend requests: one compact
// JSON object (no whitespace outside strings), exactly the record's members in declaration order,
// strings never null, integers as JSON integers, nested records and lists in the same form.
// Returns the violations found, none for a conforming body. `endpoint` names the record
// (auth -> AuthenInfo, remoteConfig -> RemoteConfigRequestInfo, trackingEvent and trackingXpromo
// -> TrackingMessage, trackingImpression -> TrackingImpressionEvent, pushRegistration ->
// PushRegisterParams, promoFetch -> CrossPromoRequest); other endpoints take no body.
std::vector<std::string> CheckRecordBody(std::string_view endpoint, std::string_view body);

// Whether the endpoint is one that takes a POST with a record body.
bool TakesRecordBody(std::string_view endpoint);

}  // namespace BackendStandin
