/*
 * Builds failed results and gives typed access to an answer. The accessors return pointers into
 * the result itself, so these must not outlive it, and a failure or another type gives nullptr.
 */
#include "engine/platform/BridgeResult.h"

#include "engine/platform/BridgeError.h"

namespace Engine {

BridgeResult BridgeResult::Failure(std::string message) {
    BridgeResult result;
    result.error_ = std::move(message);
    result.failed_ = true;
    return result;
}

const BridgeObject* BridgeResult::Object() const {
    const auto* object = Failed() ? nullptr : std::get_if<BridgeObject>(&value_);
    return object != nullptr && !object->IsNone() ? object : nullptr;
}

const std::string* BridgeResult::Text() const {
    return Failed() ? nullptr : std::get_if<std::string>(&value_);
}

const std::int32_t* BridgeResult::Int() const {
    return Failed() ? nullptr : std::get_if<std::int32_t>(&value_);
}

// A successful none is returned like other values; only a failure throws.
const BridgeValue& BridgeResult::ValueOrThrow() const {
    if (failed_) {
        throw BridgeError(error_);
    }
    return value_;
}

}  // namespace Engine
