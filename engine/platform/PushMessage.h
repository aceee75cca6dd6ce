#pragma once

#include <optional>
#include <string>

namespace Engine {

// The part of a push message that the device shows: a title and a body text.
struct PushNotification {
    std::string title;
    std::string body;
};

// A push message as the push-messaging client hands it to the game. A data-only message has no
// notification part.
struct PushMessage {
    std::optional<PushNotification> notification;
};

}  // namespace Engine
