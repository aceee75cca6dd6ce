#pragma once

#include <string>

namespace Engine {

// One request header as the caller set it. An empty value is sent as an empty header, not dropped.
struct HttpHeader {
    std::string name;
    std::string value;
};

}  // namespace Engine
