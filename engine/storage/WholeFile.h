#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

namespace Engine {

// Replaces a file as a whole. The bytes go to "<target>.tmp" in the target's folder, which is
// flushed to disk and then renamed over the target, and the folder is flushed after the rename:
// after a crash or a power loss the target is either the old file or the whole new one. The
// folder must exist. It never logs (callers may run on worker threads): a failure comes back to
// the caller, with the old file untouched and the temporary file removed.
class WholeFile {
public:
    enum class Step {
        Write,    // the temporary file could not be created, written or flushed
        Replace,  // it could not be renamed over the target (a folder there, say)
    };
    struct Failure {
        Step step;
        std::filesystem::path temporary;
        std::error_code error;
    };

    // No failure when the target holds the bytes.
    static std::optional<Failure> Write(const std::filesystem::path& target,
                                        std::span<const std::uint8_t> bytes);
    static std::optional<Failure> Write(const std::filesystem::path& target, std::string_view bytes);
    // "<target>.tmp".
    static std::filesystem::path TemporaryFor(const std::filesystem::path& target);
};

}  // namespace Engine
