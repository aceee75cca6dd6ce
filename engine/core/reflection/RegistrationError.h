#pragma once

#include <stdexcept>

namespace Engine {

// What the type registry refuses at start-up (a name or a class registered twice, a class whose
// base is not registered yet, a module registered before one it needs); the message names the
// type.
class RegistrationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Engine
