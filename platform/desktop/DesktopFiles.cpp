/*
 * Reads and writes small text files without logging; WriteWhole and ReadAll hand the reason for a
 * failure back as text. Writing goes through Engine::WholeFile, and reading checks the size limit
 * both before and after the bytes are taken in.
 */
#include "platform/desktop/DesktopFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/storage/WholeFile.h"

namespace Desktop {
namespace {

// For "  ab \n" the first kept index is 2 and the last is 3, so substr takes 3 - 2 + 1 = 2
// characters, "ab". Text of blanks alone returns early, since npos as a start would make substr
// throw.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

bool DesktopFiles::WriteWhole(const std::filesystem::path& target, const std::string& text,
                              std::string& error) {
    const auto failure = Engine::WholeFile::Write(target, text);
    if (!failure) {
        return true;
    }
    // A failed write is told by the temporary file's path, a failure at another step by its error
    // message.
    error = failure->step == Engine::WholeFile::Step::Write ? "cannot write " + failure->temporary.string()
                                                            : failure->error.message();
    return false;
}

std::string DesktopFiles::FirstLine(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return Trimmed(line);
}

bool DesktopFiles::ReadAll(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                           std::string& error, bool& tooLarge) {
    tooLarge = false;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError) {
        error = sizeError.message();
        return false;
    }
    // Checked before opening, so that a file already over the limit is not loaded; one of exactly
    // maxBytes passes.
    if (size > maxBytes) {
        tooLarge = true;
        error = "it holds " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "it cannot be opened";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        error = "it cannot be read";
        return false;
    }
    if (text.size() > maxBytes) {  // it grew after its size was taken
        tooLarge = true;
        error = "it holds more than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace Desktop
