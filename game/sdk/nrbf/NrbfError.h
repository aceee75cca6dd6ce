#pragma once

#include <stdexcept>
#include <string>

namespace Kavora::Nrbf {

// A binary record stream that cannot be read (truncated, malformed, of another root class) or a
// graph that cannot be written. The message says what and, when reading, at which byte.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Kavora::Nrbf
