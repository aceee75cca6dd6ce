#pragma once

#include <chrono>
#include <string>

#include "engine/core/Asset.h"

namespace Kavora {

// A local notification as designers describe it: the text ids of its title and of its
// description. Local notifications are not sent in this game: the operations do nothing.
class LocalNotificationKV : public Engine::Asset {
public:
    std::string AlertTitleID;
    std::string AlertDescriptionID;

    void CancelNotification() const {}
    void ScheduleNotification(std::chrono::system_clock::time_point /*time*/) const {}
};

}  // namespace Kavora
