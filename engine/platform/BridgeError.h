#pragma once

#include <stdexcept>

namespace Engine {

// An error the platform raised behind the object bridge (on Android, a Java exception), thrown to
// the callers that are meant to see it. Its message is the platform's.
class BridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
