#include "engine/storage/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// An open file descriptor, closed at the end unless Close() was called.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Whether the close succeeded: a write-back error may only show here.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::error_code WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

// Writes the bytes to the file and flushes them to disk; `created` tells whether the file was
// opened (and so is ours to remove).
std::error_code WriteFlushed(const std::filesystem::path& file, const char* data, std::size_t size,
                             bool& created) {
    // A symbolic link in the way is not followed out of the folder.
    Descriptor descriptor(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (descriptor.Get() < 0) {
        return LastError();
    }
    created = true;
    if (const std::error_code error = WriteAll(descriptor.Get(), data, size)) {
        return error;
    }
    if (::fsync(descriptor.Get()) != 0 || !descriptor.Close()) {
        return LastError();
    }
    return {};
}

// Makes the rename itself durable. Some file systems cannot flush a folder; the file is in place
// by then, so that is no failure.
void FlushFolder(const std::filesystem::path& folder) {
    const Descriptor descriptor(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0) {
        ::fsync(descriptor.Get());
    }
}

std::optional<WholeFile::Failure> Replace(const std::filesystem::path& target, const char* data,
                                          std::size_t size) {
    const std::filesystem::path temporary = WholeFile::TemporaryFor(target);
    bool created = false;
    std::error_code ignored;
    if (const std::error_code error = WriteFlushed(temporary, data, size, created)) {
        if (created) {
            std::filesystem::remove(temporary, ignored);
        }
        return WholeFile::Failure{WholeFile::Step::Write, temporary, error};
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        return WholeFile::Failure{WholeFile::Step::Replace, temporary, error};
    }
    FlushFolder(target.parent_path());
    return std::nullopt;
}

}  // namespace

std::optional<WholeFile::Failure> WholeFile::Write(const std::filesystem::path& target,
                                                   std::span<const std::uint8_t> bytes) {
    return Replace(target, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<WholeFile::Failure> WholeFile::Write(const std::filesystem::path& target,
                                                   std::string_view bytes) {
    return Replace(target, bytes.data(), bytes.size());
}

std::filesystem::path WholeFile::TemporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

}  // namespace Engine
