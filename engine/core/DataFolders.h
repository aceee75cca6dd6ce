#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// The two folders the game reads and writes: the persistent one (private and writable: settings,
// saved records, caches) and the built-in one (read-only data shipped with the game, read through
// the request API by its file:// URL, as on targets where it lies inside the package).
class DataFolders {
public:
    DataFolders(std::filesystem::path persistent, std::filesystem::path builtIn);

    // The user's data folder for the product: $XDG_DATA_HOME/<folder>, else
    // $HOME/.local/share/<folder>, else the temporary folder's <folder>.
    static std::filesystem::path DefaultPersistent(std::string_view productFolder);

    // "file://" and the absolute path, with every byte outside the unreserved characters
    // (letters, digits, "-", ".", "_", "~") and "/" percent-encoded; no trailing "/".
    static std::string FileUrl(const std::filesystem::path& path);

    const std::filesystem::path& Persistent() const { return persistent_; }
    const std::filesystem::path& BuiltIn() const { return builtIn_; }
    std::string BuiltInUrl() const { return FileUrl(builtIn_); }

    void SetPersistent(std::filesystem::path persistent) { persistent_ = std::move(persistent); }
    void SetBuiltIn(std::filesystem::path builtIn) { builtIn_ = std::move(builtIn); }

    // Creates the persistent folder when missing; false (and logged) when it cannot be.
    bool EnsurePersistentExists() const;

private:
    std::filesystem::path persistent_;
    std::filesystem::path builtIn_;
};

}  // namespace Engine
