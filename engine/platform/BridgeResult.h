#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/platform/BridgeValue.h"

namespace Engine {

// What a call through the object bridge answered: a value (possibly none) or the error the
// platform raised, with its message.
class BridgeResult {
public:
    BridgeResult() = default;                                         // none
    BridgeResult(BridgeValue value) : value_(std::move(value)) {}     // NOLINT: an answer reads as its value
    BridgeResult(BridgeObject object) : value_(std::move(object)) {}  // NOLINT
    BridgeResult(std::string text) : value_(std::move(text)) {}       // NOLINT
    BridgeResult(const char* text) : value_(std::string(text)) {}     // NOLINT
    BridgeResult(std::int32_t number) : value_(number) {}             // NOLINT
    BridgeResult(bool flag) : value_(flag) {}                         // NOLINT

    static BridgeResult Failure(std::string message);

    bool Failed() const { return failed_; }
    // "" when the call succeeded.
    const std::string& ErrorMessage() const { return error_; }

    const BridgeValue& Value() const { return value_; }
    // Succeeded with none (no value, or a null object).
    bool IsNone() const { return !Failed() && Engine::IsNone(value_); }
    // The answer when it is an object that is not none, a string or an integer; else nullptr.
    const BridgeObject* Object() const;
    const std::string* Text() const;
    const std::int32_t* Int() const;

    // The value, or a BridgeError with the platform's message.
    const BridgeValue& ValueOrThrow() const;

private:
    BridgeValue value_;
    std::string error_;
    bool failed_ = false;
};

}  // namespace Engine
