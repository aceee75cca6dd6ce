#pragma once

#include <string>
#include <string_view>

namespace Kavora {

// The publisher services' access to the stored key-value settings of the running world
// (Engine::Settings), which persist across launches. An empty key is refused by the setters (an
// error line, nothing stored) and answered with the default by the getters; ContainsKey and
// ClearKey pass it on as it is. Booleans are stored as the int32 1 or 0, so they share the
// integer keys: GetBool is true only for a stored 1. Without a running world nothing is stored
// and the getters give their defaults (logged).
class OfflineData {
public:
    OfflineData() = delete;

    static bool ContainsKey(std::string_view key);
    static void ClearKey(std::string_view key);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value = "");
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value = 0);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value = false);
};

}  // namespace Kavora
