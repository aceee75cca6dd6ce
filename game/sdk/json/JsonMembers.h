#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kavora {

// Reads the members of a record out of a JSON object: matched by name, members the record lacks
// ignored, a missing member leaving the record's value as it is, and a member of the wrong type
// throwing JsonError (the whole parse fails). JSON null is "none" for strings, lists and nested
// records, and the wrong type for booleans and numbers. Integers must be integers in range.
class JsonMembers {
public:
    // Throws JsonError unless `json` is an object; `record` names the record in messages.
    JsonMembers(const nlohmann::ordered_json& json, std::string_view record);

    // The member's value, or nullptr when the object has no such member.
    const nlohmann::ordered_json* Find(std::string_view name) const;

    void Read(std::string_view name, std::optional<std::string>& out) const;
    void Read(std::string_view name, bool& out) const;
    void Read(std::string_view name, std::int32_t& out) const;
    void Read(std::string_view name, std::int64_t& out) const;
    // A list of strings; null elements read as "".
    void Read(std::string_view name, std::optional<std::vector<std::string>>& out) const;

    [[noreturn]] void WrongType(std::string_view name, std::string_view expected) const;

private:
    const nlohmann::ordered_json& json_;
    std::string record_;
};

}  // namespace Kavora
