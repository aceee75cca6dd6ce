#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/sdk/json/JsonMembers.h"
#include "game/sdk/json/JsonText.h"

namespace Kavora {

// Parses a bare JSON array of records (the top level of the text is an array) as the member
// "array" of a wrapper object: the text becomes { "array": <text>} and is parsed with the nesting
// limit of text from outside. T gives `static T FromJson(const nlohmann::ordered_json&)`.
class JsonHelper {
public:
    JsonHelper() = delete;

    // The records, or none when the array is null. Throws JsonError for text that does not parse
    // and for a wrong type anywhere (an array that is not one, an element that is not a record, a
    // member of the wrong type): the whole parse fails, never a part of it.
    template <class T>
    static std::optional<std::vector<T>> getJsonArray(std::string_view json) {
        const std::string wrapped = "{ \"array\": " + std::string(json) + "}";
        const nlohmann::ordered_json parsed = JsonText::Parse(wrapped);
        const JsonMembers members(parsed, "JsonHelper.Wrapper");
        const nlohmann::ordered_json* array = members.Find("array");
        if (array == nullptr || array->is_null()) {
            return std::nullopt;
        }
        if (!array->is_array()) {
            members.WrongType("array", "an array");
        }
        std::vector<T> records;
        records.reserve(array->size());
        for (const nlohmann::ordered_json& element : *array) {
            records.push_back(T::FromJson(element));
        }
        return records;
    }
};

}  // namespace Kavora
