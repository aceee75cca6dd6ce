#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Desktop {

// Small file helpers of the desktop stand-ins. They never log (their callers may run on worker
// threads, and the log is the main thread's): failures come back with the reason.
class DesktopFiles {
public:
    // Writes the text to "<target>.tmp" and renames it over the target (Engine::WholeFile), so the
    // target is either the old file or the whole new one. False with the reason in `error` when
    // that fails; the temporary file is then removed.
    static bool WriteWhole(const std::filesystem::path& target, const std::string& text, std::string& error);

    // The first line of a small text file with the spaces around it trimmed; "" when it cannot be
    // read.
    static std::string FirstLine(const std::filesystem::path& file);

    // The whole file, when it can be read and holds at most maxBytes. False with the reason in
    // `error` otherwise; `tooLarge` tells the second case.
    static bool ReadAll(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                        std::string& error, bool& tooLarge);
};

}  // namespace Desktop
