#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

// The JSON of scene documents and asset files; members keep the order they were written in.
using Json = nlohmann::ordered_json;

}  // namespace Engine
