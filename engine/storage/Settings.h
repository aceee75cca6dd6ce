#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The stored key-value settings: each key holds one int32, float or string, kept in an SQLite
// file. Every change is written durably at once (its own committed transaction, fully synced), so
// a crash right after a Set keeps it. Reading a key stored with another type gives the fallback.
//
// Opening never fails: a store that cannot be read (not a database, damaged, another schema) is
// moved aside to "<name>.corrupt-<UTC time>" for recovery, logged, and replaced by an empty one;
// when not even a fresh file can be opened (or the file is read-only), the settings live in memory
// for the run, which is logged once. Main thread only.
class Settings {
public:
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(Settings&& other) noexcept;
    Settings& operator=(Settings&& other) noexcept;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    void SetInt(std::string_view key, int32_t value);
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }
    // False when the settings live in memory only for this run.
    bool IsPersistent() const { return persistent_; }

private:
    class Store;

    std::filesystem::path file_;
    std::unique_ptr<Store> store_;
    bool persistent_ = false;
};

}  // namespace Engine
