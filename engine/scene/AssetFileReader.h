#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/reflection/FieldType.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/Json.h"
#include "engine/scene/JsonFieldReader.h"

namespace Engine {

// What the loaders of JSON asset files share: the file's JSON, and values read from it with each
// problem a ContentError of the request naming the file and the place ("tracks[2].keys[0]").
// Problems do not stop the asset from loading; the value read stays as it was.
class AssetFileReader {
public:
    explicit AssetFileReader(AssetRequest& request) : request_(&request) {}

    // The JSON of the request's file, or nothing with the reason in `error`.
    std::optional<Json> ReadJson(std::string& error) const;

    // Adds a problem at `field` (the file itself when empty).
    void Problem(std::string field, std::string message) const;
    // Reports members other than the allowed ones; true when there were none.
    bool OnlyMembers(const Json& json, std::initializer_list<std::string_view> allowed,
                     const std::string& field = {}) const;
    // Reads a value as a field of type T reads it; false (and a problem) when it does not fit.
    template <class T>
    bool Read(const Json& json, const std::string& field, T& value) const {
        const FieldReadContext& context = Context();
        const std::size_t before = request_->problems.size();
        T read = value;
        JsonFieldReader::ReadField(json, field, FieldTypeOf<T>::Get(), &read, context);
        if (request_->problems.size() != before) {
            return false;
        }
        value = std::move(read);
        return true;
    }
    // Reads the member `name` of `object` when it is there (field "<field>.<name>"); true when it
    // is absent or read.
    template <class T>
    bool ReadMember(const Json& object, std::string_view name, const std::string& field, T& value) const {
        const auto found = object.find(name);
        return found == object.end() || Read(*found, Member(field, name), value);
    }

    // Visits each element of a list with its place ("tracks[2]"); anything but a list is a problem.
    template <class Visit>
    void ForEachElement(const Json& list, const std::string& field, Visit visit) const {
        if (!list.is_array()) {
            Problem(field, "expected a list, got " + JsonFieldReader::Describe(list));
            return;
        }
        for (std::size_t index = 0; index < list.size(); ++index) {
            visit(list[index], Element(field, index));
        }
    }

    // "states[1]" and "clip" give "states[1].clip"; an empty field gives the member alone.
    static std::string Member(const std::string& field, std::string_view name);
    // "tracks" and 2 give "tracks[2]".
    static std::string Element(const std::string& field, std::size_t index);

    // Where values read through JsonFieldReader go (made on first use, then kept: it names the
    // file).
    const FieldReadContext& Context() const;
    AssetRequest& Request() const { return *request_; }

private:
    AssetRequest* request_;
    mutable std::optional<FieldReadContext> context_;
};

}  // namespace Engine
