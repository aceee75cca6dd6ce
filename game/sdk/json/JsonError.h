#pragma once

#include <stdexcept>
#include <string>

namespace Kavora {

// JSON text that does not parse, nests too deeply, or does not have the shape of the record it
// should become (a member of the wrong type, a value that is not an object where a record is
// expected). Callers log the message and take their "does not parse" fallback.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Kavora
