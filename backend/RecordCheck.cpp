/*
 * Checks request bodies against the record each endpoint expects and returns the deviations found
 * as readable text. Tables describe each record's members with their order and type, and SchemaOf
 * picks the table for an endpoint. CheckRecordBody scans the raw text for layout first, then
 * parses it while watching for repeated members, and finally compares the parsed value with the
 * table. The text scan and the parser callback are needed because whitespace and repeated members
 * cannot be seen in the parsed value. All steps append to one list of violations, and an empty
 * list means none was found.
 */
#include "RecordCheck.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <set>

namespace BackendStandin {
namespace {

using Json = nlohmann::ordered_json;

// The outermost object counts as level 1, and a body of exactly this depth is still accepted.
constexpr int kMaximumDepth = 16;

enum class Kind { String, Int32, Int64, Number, RecordList };

// Declared ahead because Member points to a Schema while Schema holds a list of Members.
struct Schema;
struct Member {
    const char* name;
    Kind kind;
    // Must be set for a RecordList, as CheckRecord dereferences it without a test; the other kinds
    // leave it null.
    const Schema* nested = nullptr;
};
struct Schema {
    // Used in messages only; the lookup goes by endpoint name.
    const char* name;
    std::vector<Member> members;
};

// The order of the entries counts in all these tables: CheckRecord compares it with the order in
// the body, so moving an entry changes what is accepted.
const Schema kAuthenInfo{"AuthenInfo",
                         {{"advertisingId", Kind::String},
                          {"developerDeviceId", Kind::String},
                          {"bundleId", Kind::String},
                          {"platform", Kind::String},
                          {"country", Kind::String},
                          {"device", Kind::String},
                          {"osVersion", Kind::String},
                          {"kvUid", Kind::String},
                          {"facebookId", Kind::String}}};

const Schema kRemoteConfigRequestInfo{"RemoteConfigRequestInfo",
                                      {{"bundleId", Kind::String},
                                       {"kvUid", Kind::String},
                                       {"platform", Kind::String},
                                       {"buildNumber", Kind::Int32}}};

const Schema kTrackingEvent{"TrackingEvent",
                            {{"eventName", Kind::String},
                             {"value", Kind::String},
                             {"timeInMs", Kind::Int64},
                             {"id", Kind::String},
                             {"cfgId", Kind::String},
                             {"appVersion", Kind::String},
                             {"level", Kind::String}}};

// Has to follow kTrackingEvent, whose address it takes for the records in subMessages.
const Schema kTrackingMessage{"TrackingMessage",
                              {{"bundleId", Kind::String},
                               {"country", Kind::String},
                               {"device", Kind::String},
                               {"platform", Kind::String},
                               {"kvUid", Kind::String},
                               {"osVersion", Kind::String},
                               {"kvSdkVersion", Kind::String},
                               {"subMessages", Kind::RecordList, &kTrackingEvent}}};

// The Number members accept 1 as well as 0.5, while an Int32 member refuses even 1.0.
const Schema kTrackingImpressionEvent{"TrackingImpressionEvent",
                                      {{"adUnitId", Kind::String},
                                       {"adUnitName", Kind::String},
                                       {"adUnit", Kind::String},
                                       {"currency", Kind::String},
                                       {"revenue", Kind::Number},
                                       {"adNetwork", Kind::String},
                                       {"placement", Kind::String},
                                       {"adgroupPriority", Kind::Int32},
                                       {"country", Kind::String},
                                       {"precision", Kind::String},
                                       {"impressions", Kind::Int32},
                                       {"date", Kind::String},
                                       {"timestamp", Kind::Number},
                                       {"advertisingId", Kind::String},
                                       {"advertisingIdType", Kind::String},
                                       {"userId", Kind::String},
                                       {"mediation", Kind::String},
                                       {"platform", Kind::String},
                                       {"bundleId", Kind::String}}};

const Schema kPushRegisterParams{"PushRegisterParams",
                                 {{"token", Kind::String},
                                  {"platform", Kind::String},
                                  {"kvUid", Kind::String},
                                  {"bundleId", Kind::String},
                                  {"country", Kind::String}}};

const Schema kCrossPromoRequest{
    "CrossPromoRequest", {{"kvUid", Kind::String}, {"platform", Kind::String}, {"bundleId", Kind::String}}};

// Returns null for an endpoint without a record. The pointers refer to constants that last for the
// whole run, and the two tracking endpoints for events and cross promotion share one table.
const Schema* SchemaOf(std::string_view endpoint) {
    static const std::map<std::string_view, const Schema*> schemas = {
        {"auth", &kAuthenInfo},
        {"remoteConfig", &kRemoteConfigRequestInfo},
        {"trackingEvent", &kTrackingMessage},
        {"trackingXpromo", &kTrackingMessage},
        {"trackingImpression", &kTrackingImpressionEvent},
        {"pushRegistration", &kPushRegisterParams},
        {"promoFetch", &kCrossPromoRequest},
    };
    const auto found = schemas.find(endpoint);
    return found == schemas.end() ? nullptr : found->second;
}

// Whitespace outside strings, and nesting depth, from a plain scan of the text.
void CheckLayout(std::string_view body, std::vector<std::string>& violations) {
    bool inString = false;
    bool escaped = false;
    int depth = 0;
    int deepest = 0;
    bool whitespace = false;
    for (const char c : body) {
        // Inside a string only its end matters. In "a\" b" the backslash marks the next character
        // as escaped, so the quote after it does not end the string and the space is not counted
        // as layout.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Arrays and objects count alike, so [[{}]] has depth 3. Whether the brackets match is
            // left to the parser.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            whitespace = true;
        }
    }
    if (whitespace) {
        violations.push_back("not compact: whitespace outside strings");
    }
    // This message must stay the last one added and keep its first word, because CheckRecordBody
    // recognises it by both.
    if (deepest > kMaximumDepth) {
        violations.push_back("nested deeper than " + std::to_string(kMaximumDepth) + " levels");
    }
}

std::string Names(const std::vector<std::string>& names) {
    std::string text = "[";
    for (const std::string& name : names) {
        // The text holds only "[" before the first name, which therefore gets no comma: a and b
        // become [a,b].
        text += (text.size() > 1 ? "," : "") + name;
    }
    return text + "]";
}

// Expects an integer; the caller tests that first.
bool FitsInt32(const Json& value) {
    // The parser stores non-negative integers as unsigned. Comparing them unsigned keeps a value
    // beyond the int64 range from wrapping to a negative one that might seem to fit. 2147483647
    // fits and 2147483648 does not.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// Adds to the list and carries on where it can, so that one pass reports several problems in a
// record. The path in `where` grows with each level and leads to names such as
// body.subMessages[0].id.
void CheckRecord(const Json& value, const Schema& schema, const std::string& where,
                 std::vector<std::string>& violations) {
    if (!value.is_object()) {
        // No member can be looked up in a value of another type, so the check of this record ends
        // here.
        violations.push_back(where + " is not a JSON object (" + schema.name + ")");
        return;
    }
    std::vector<std::string> expected;
    for (const Member& member : schema.members) {
        expected.emplace_back(member.name);
    }
    std::vector<std::string> found;
    for (const auto& item : value.items()) {
        found.push_back(item.key());
    }
    // One comparison covers missing, additional and misplaced members. It works because
    // ordered_json keeps members in the order of the text, which the plain json type does not.
    if (found != expected) {
        violations.push_back(where + " members are " + Names(found) + ", expected " + Names(expected) +
                             " in this order (" + schema.name + ")");
    }
    for (const Member& member : schema.members) {
        // The comparison above has already reported an absent member, so only the types of those
        // present are checked.
        if (!value.contains(member.name)) {
            continue;
        }
        const Json& field = value.at(member.name);
        const std::string name = where.empty() ? member.name : where + "." + member.name;
        switch (member.kind) {
            case Kind::String:
                if (!field.is_string()) {
                    // Null gets a hint of its own: a string without content has to be sent as "".
                    violations.push_back(name + " must be a string" +
                                         (field.is_null() ? " (\"\", never null)" : ""));
                }
                break;
            case Kind::Int32:
                // The integer test must come first, since FitsInt32 reads the value as an integer.
                if (!field.is_number_integer() || !FitsInt32(field)) {
                    violations.push_back(name + " must be a JSON integer (int32)");
                }
                break;
            case Kind::Int64:
                if (!field.is_number_integer()) {
                    violations.push_back(name + " must be a JSON integer (int64)");
                }
                break;
            case Kind::Number:
                if (!field.is_number()) {
                    violations.push_back(name + " must be a JSON number");
                }
                break;
            case Kind::RecordList:
                if (!field.is_array()) {
                    violations.push_back(name + " must be a JSON array");
                    // Leaves the switch, so the loop below runs over arrays only.
                    break;
                }
                // An empty array passes. Elements are checked one by one, and a faulty one does
                // not keep the rest from being checked.
                for (std::size_t i = 0; i < field.size(); ++i) {
                    CheckRecord(field[i], *member.nested, name + "[" + std::to_string(i) + "]", violations);
                }
                break;
        }
    }
}

}  // namespace

bool TakesRecordBody(std::string_view endpoint) {
    return SchemaOf(endpoint) != nullptr;
}

std::vector<std::string> CheckRecordBody(std::string_view endpoint, std::string_view body) {
    std::vector<std::string> violations;
    const Schema* schema = SchemaOf(endpoint);
    // An endpoint without a record gives an empty list, the same as a body without violations.
    // TakesRecordBody tells the two cases apart.
    if (schema == nullptr) {
        return violations;
    }
    if (body.empty()) {
        violations.push_back(std::string("empty body, expected ") + schema->name);
        return violations;
    }
    CheckLayout(body, violations);
    // Stops a body that is too deep before it reaches the parser. Looking at the last entry is
    // enough because CheckLayout adds the nesting message after the one about whitespace, which
    // alone does not stop the check.
    if (!violations.empty() && violations.back().starts_with("nested")) {
        return violations;
    }
    // Duplicate members would hide behind the parsed object; the parser's callback sees them.
    std::vector<std::set<std::string>> keys;
    bool duplicate = false;
    const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !keys.empty()) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty() && parsed.is_string()) {
            // insert reports false in `second` when the name is already there. The "|| duplicate"
            // keeps an earlier finding from being overwritten by a later, new name.
            duplicate = !keys.back().insert(parsed.get<std::string>()).second || duplicate;
        }
        // Returning true keeps the value; false would drop it from the parsed result.
        return true;
    };
    // With false as the last argument, a syntax error yields a discarded value and no exception.
    const Json json = Json::parse(body, noteKeys, false);
    if (json.is_discarded()) {
        violations.push_back("not JSON");
        return violations;
    }
    if (duplicate) {
        violations.push_back("a member appears twice");
    }
    // "body" is the root of the paths shown in the messages.
    CheckRecord(json, *schema, "body", violations);
    return violations;
}

}  // namespace BackendStandin
