/*
 * Reads and writes keyed values in the settings of the running world, looking the store up anew on
 * each call. Getters return the caller's default when the key is empty or no world runs, while
 * setters log an error and store nothing. Booleans are kept as the integers 1 and 0, so they share
 * their keys with the integer calls.
 */
#include "game/sdk/OfflineData.h"

#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "game/sdk/Logger.h"

namespace Kavora {
namespace {

// The running world's settings, or nullptr (logged) when no world runs.
Engine::Settings* Store() {
    if (Engine::World* world = Engine::World::Current()) {
        return &world->GetSettings();
    }
    Logger::Error("KavoraOfflineData: no world is running, the stored settings cannot be reached");
    return nullptr;
}

// False (and the error of the operation logged) for an empty key.
bool KeyAccepted(std::string_view key, std::string_view operation) {
    if (!key.empty()) {
        return true;
    }
    Logger::Error("KavoraOfflineData - " + std::string(operation) + ": Key can't null");
    return false;
}

}  // namespace

bool OfflineData::ContainsKey(std::string_view key) {
    Engine::Settings* store = Store();
    // False also when no world runs. An empty key is not filtered here but passed on to the store.
    return store != nullptr && store->HasKey(key);
}

void OfflineData::ClearKey(std::string_view key) {
    if (Engine::Settings* store = Store()) {
        store->DeleteKey(key);
    }
}

std::string OfflineData::GetString(std::string_view key, std::string_view defaultValue) {
    // An empty key skips Store(), so the default comes back without an error being logged.
    Engine::Settings* store = key.empty() ? nullptr : Store();
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void OfflineData::SetString(std::string_view key, std::string_view value) {
    // The key is checked first, so an empty one logs a single error even when no world runs.
    if (KeyAccepted(key, "SetString")) {
        if (Engine::Settings* store = Store()) {
            store->SetString(key, value);
        }
    }
}

float OfflineData::GetFloat(std::string_view key, float defaultValue) {
    Engine::Settings* store = key.empty() ? nullptr : Store();
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

void OfflineData::SetFloat(std::string_view key, float value) {
    if (KeyAccepted(key, "SetFloat")) {
        if (Engine::Settings* store = Store()) {
            store->SetFloat(key, value);
        }
    }
}

int OfflineData::GetInt(std::string_view key, int defaultValue) {
    Engine::Settings* store = key.empty() ? nullptr : Store();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

void OfflineData::SetInt(std::string_view key, int value) {
    if (KeyAccepted(key, "SetInt")) {
        if (Engine::Settings* store = Store()) {
            store->SetInt(key, value);
        }
    }
}

bool OfflineData::GetBool(std::string_view key, bool defaultValue) {
    if (key.empty()) {
        return defaultValue;
    }
    // Only a stored 1 reads as true; a 2 left by SetInt gives false. The default travels as 1 or 0
    // and so survives the comparison unchanged.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void OfflineData::SetBool(std::string_view key, bool value) {
    if (KeyAccepted(key, "SetBool")) {
        if (Engine::Settings* store = Store()) {
            store->SetInt(key, value ? 1 : 0);
        }
    }
}

}  // namespace Kavora
