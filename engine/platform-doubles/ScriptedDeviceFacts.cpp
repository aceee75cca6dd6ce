#include "engine/platform-doubles/ScriptedDeviceFacts.h"

#include <utility>

namespace Engine {

bool ScriptedDeviceFacts::RequestAdvertisingId(AdvertisingIdHandler handler) {
    ++queries_;
    if (!advertisingIdSupported) {
        return false;
    }
    pending_.push_back(std::move(handler));
    return true;
}

std::size_t ScriptedDeviceFacts::AnswerAdvertisingId(const AdvertisingIdAnswer& answer) {
    // A handler may start another query: that one waits for the next answer.
    std::vector<AdvertisingIdHandler> answered;
    answered.swap(pending_);
    for (const auto& handler : answered) {
        if (handler) {
            handler(answer);
        }
    }
    return answered.size();
}

}  // namespace Engine
