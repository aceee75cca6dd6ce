/*
 * Fills a record's typed fields from one parsed JSON object, refusing values that do not fit
 * instead of converting them. The constructor settles that the value is an object; after that each
 * Read looks its member up through Find, returns early when it is absent, and sends a mismatch to
 * WrongType, which throws. The object is held by reference, so the parsed tree must outlive the
 * reader.
 */
#include "game/sdk/json/JsonMembers.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "game/sdk/json/JsonError.h"

namespace Kavora {
namespace {

// The unsigned test comes first because is_number_integer is also true for unsigned values, and
// reading 9223372036854775808 as int64 would wrap to a negative number. For a 32-bit Int,
// 2147483648 exceeds 2147483647 and is refused. Floating-point numbers such as 1.0 match neither
// branch, and a refusal leaves `out` untouched.
template <class Int>
bool ReadInteger(const nlohmann::ordered_json& value, Int& out) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max()) {
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    return false;
}

}  // namespace

JsonMembers::JsonMembers(const nlohmann::ordered_json& json, std::string_view record)
    : json_(json), record_(record) {
    // Without this check find would return end() on an array or a number, and the value would pass
    // for a record with every member missing.
    if (!json_.is_object()) {
        throw JsonError(record_ + ": expected a JSON object, found " + json_.type_name());
    }
}

const nlohmann::ordered_json* JsonMembers::Find(std::string_view name) const {
    const auto found = json_.find(name);
    return found == json_.end() ? nullptr : &*found;
}

void JsonMembers::Read(std::string_view name, std::optional<std::string>& out) const {
    const auto* value = Find(name);
    if (value == nullptr) {
        return;
    }
    // An explicit null clears a default already in `out`, whereas a missing member keeps it.
    if (value->is_null()) {
        out.reset();
    } else if (value->is_string()) {
        out = value->get<std::string>();
    } else {
        WrongType(name, "a string");
    }
}

void JsonMembers::Read(std::string_view name, bool& out) const {
    const auto* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        WrongType(name, "a boolean");
    }
    out = value->get<bool>();
}

void JsonMembers::Read(std::string_view name, std::int32_t& out) const {
    if (const auto* value = Find(name); value != nullptr && !ReadInteger(*value, out)) {
        WrongType(name, "a 32-bit integer");
    }
}

void JsonMembers::Read(std::string_view name, std::int64_t& out) const {
    if (const auto* value = Find(name); value != nullptr && !ReadInteger(*value, out)) {
        WrongType(name, "a 64-bit integer");
    }
}

void JsonMembers::Read(std::string_view name, std::optional<std::vector<std::string>>& out) const {
    const auto* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (value->is_null()) {
        out.reset();
        return;
    }
    if (!value->is_array()) {
        WrongType(name, "an array of strings");
    }
    // Collected in a local list so that a bad element throws before `out` is changed.
    std::vector<std::string> list;
    list.reserve(value->size());
    for (const auto& element : *value) {
        if (element.is_null()) {
            // The empty string holds the null's place, so later elements keep their indexes.
            list.emplace_back();
        } else if (element.is_string()) {
            list.push_back(element.get<std::string>());
        } else {
            WrongType(name, "an array of strings");
        }
    }
    out = std::move(list);
}

// Looks the member up again to name the type found. An out-of-range integer therefore reads as
// "expected a 32-bit integer, found number".
void JsonMembers::WrongType(std::string_view name, std::string_view expected) const {
    const auto* value = Find(name);
    throw JsonError(record_ + "." + std::string(name) + ": expected " + std::string(expected) + ", found " +
                    (value != nullptr ? value->type_name() : "nothing"));
}

}  // namespace Kavora
