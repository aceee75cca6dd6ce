#pragma once

#include <string_view>

namespace Kavora {

// The keys of the stored key-value settings that the publisher services use; the key text is the
// value of each constant.
struct SaveString {
    // The configuration's id, written when a configuration arrives, read by the tracking service.
    static constexpr std::string_view CFGID = "CFGID";
    static constexpr std::string_view TURN_OFF_ADS = "TurnOffAds";  // reserved
    // The backend user id, written by the authentication, read by DeviceInfo::Init.
    static constexpr std::string_view KVUID = "KVUID";
    // The URL of the configuration file last stored in "save.bin".
    static constexpr std::string_view CONFIG_URL = "ConfigURL";
    static constexpr std::string_view SAVE_GAME_DATA = "SAVE_GAME_DATA";  // reserved
    static constexpr std::string_view AUDIO_SETTING = "AUDIO_SETTING";    // reserved
    static constexpr std::string_view FIRST_LOGIN = "FIRST_LOGIN";        // reserved
    // Compared with the build's GameInfo::buildNumber; nothing writes it.
    static constexpr std::string_view BUILD_NUMBER = "BUILD_NUMBER";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";  // reserved
};

}  // namespace Kavora
