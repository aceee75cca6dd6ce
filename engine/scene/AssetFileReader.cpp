/*
 * Gives the loaders of JSON assets their common tools: reading and parsing the file, building the
 * names of places in it, and noting problems. Failing to get any JSON is returned through `error`,
 * while problems inside it are added to the request, so a loader can carry on after them.
 */
#include "engine/scene/AssetFileReader.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneBuilder.h"

namespace Engine {

std::optional<Json> AssetFileReader::ReadJson(std::string& error) const {
    std::string text;
    if (!request_->store.ReadText(request_->path, text, error)) {
        return std::nullopt;
    }
    std::vector<ContentError> errors;
    std::optional<Json> json = SceneBuilder::Parse(text, request_->store.DisplayPath(request_->path), errors);
    if (!json) {
        // Only the first parse error is passed on. This relies on Parse adding at least one
        // whenever it returns nothing.
        error = errors.front().message;
    }
    return json;
}

void AssetFileReader::Problem(std::string field, std::string message) const {
    request_->problems.push_back(
        {request_->store.DisplayPath(request_->path), {}, {}, std::move(field), std::move(message)});
}

bool AssetFileReader::OnlyMembers(const Json& json, std::initializer_list<std::string_view> allowed,
                                  const std::string& field) const {
    bool clean = true;
    for (const auto& [key, value] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string list;
            for (const std::string_view name : allowed) {
                list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            }
            // Lists the allowed names too, and goes on, so each unknown member gets its own
            // problem.
            Problem(field, "unknown member \"" + key + "\" (" + list + ")");
            clean = false;
        }
    }
    return clean;
}

std::string AssetFileReader::Member(const std::string& field, std::string_view name) {
    return field.empty() ? std::string(name) : field + "." + std::string(name);
}

std::string AssetFileReader::Element(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

const FieldReadContext& AssetFileReader::Context() const {
    // Built on first use and then kept. It points into the request, which must therefore outlive
    // this reader's use of it.
    if (!context_) {
        context_ = FieldReadContext{&request_->store,
                                    nullptr,
                                    &request_->problems,
                                    {request_->store.DisplayPath(request_->path), {}, {}, {}, {}}};
    }
    return *context_;
}

}  // namespace Engine
