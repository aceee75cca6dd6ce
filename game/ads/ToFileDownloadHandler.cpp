/*
 * Streams a download into a file, through a shared buffer when one is given. The constructor
 * clears the path and opens the file, ReceiveChunk counts and then gathers or writes, and Complete
 * flushes what is left and marks the body whole. Cancel closes and deletes, and the destructor
 * calls it for a body neither completed nor canceled. The buffer serves one transfer at a time, as
 * two handlers filling it together would overwrite each other's bytes.
 */
#include "game/ads/ToFileDownloadHandler.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "game/sdk/Logger.h"

namespace Kavora {

ToFileDownloadHandler::ToFileDownloadHandler(std::shared_ptr<std::vector<std::uint8_t>> buffer,
                                             std::filesystem::path path, std::uint64_t maximumBytes)
    : filepath_(std::move(path)), buffer_(std::move(buffer)), maximumBytes_(maximumBytes) {
    // Whatever is there goes, a link itself rather than what it points to (on this file system a
    // file's own permissions never keep it from being deleted).
    std::error_code error;
    // The error is ignored here: if something stays at the path, the exclusive open below fails
    // and is logged.
    std::filesystem::remove(filepath_, error);
    // "x": created here or not at all.
    fileStream_.reset(std::fopen(filepath_.c_str(), "wbx"));
    if (fileStream_ == nullptr) {
        Logger::Error("Cannot create " + filepath_.filename().string(), TAG);
    }
}

ToFileDownloadHandler::~ToFileDownloadHandler() {
    if (!completed_ && !canceled_) {
        Cancel();
    }
}

bool ToFileDownloadHandler::ReceiveChunk(std::span<const std::uint8_t> chunk) {
    if (chunk.empty() || fileStream_ == nullptr) {
        return false;
    }
    // Counted before the limit is tested, so Received() includes the piece that went over; a body
    // of exactly maximumBytes_ passes.
    received_ += static_cast<std::int64_t>(chunk.size());
    if (static_cast<std::uint64_t>(received_) > maximumBytes_) {
        Logger::Error("The download of " + filepath_.filename().string() + " is larger than " +
                          std::to_string(maximumBytes_) + " bytes and was stopped",
                      TAG);
        Cancel();
        return false;
    }
    if (canceled_) {
        return true;
    }
    // Without this branch an empty buffer would keep the loop below from ever ending, as room and
    // taken would stay 0.
    if (buffer_ == nullptr || buffer_->empty()) {
        return std::fwrite(chunk.data(), 1, chunk.size(), fileStream_.get()) == chunk.size();
    }
    // With a 4-byte buffer holding 3, a piece of 6 adds 1, writes, adds 4, writes, and leaves 1
    // waiting.
    while (!chunk.empty()) {
        const std::size_t room = buffer_->size() - buffered_;
        const std::size_t taken = std::min(room, chunk.size());
        std::copy_n(chunk.begin(), taken, buffer_->begin() + static_cast<std::ptrdiff_t>(buffered_));
        buffered_ += taken;
        chunk = chunk.subspan(taken);
        if (buffered_ == buffer_->size() && !Flush()) {
            return false;
        }
    }
    return true;
}

void ToFileDownloadHandler::Complete() {
    if (canceled_ || fileStream_ == nullptr) {
        return;
    }
    // fflush pushes out what stdio still holds, so a write error shows up here, while the file can
    // still be rejected.
    if (!Flush() || std::fflush(fileStream_.get()) != 0) {
        Cancel();
        return;
    }
    completed_ = true;
    Close();
}

void ToFileDownloadHandler::Cancel() {
    canceled_ = true;
    buffered_ = 0;
    Close();
    DeleteFile();
}

float ToFileDownloadHandler::GetProgress() const {
    if (expected_ < 0) {
        return 0.0f;
    }
    return expected_ == 0 ? 1.0f : static_cast<float>(static_cast<double>(received_) / expected_);
}

bool ToFileDownloadHandler::Flush() {
    if (buffered_ == 0) {
        return true;
    }
    const bool written = std::fwrite(buffer_->data(), 1, buffered_, fileStream_.get()) == buffered_;
    buffered_ = 0;
    if (!written) {
        Logger::Error("Cannot write " + filepath_.filename().string(), TAG);
    }
    return written;
}

void ToFileDownloadHandler::Close() {
    fileStream_.reset();
}

void ToFileDownloadHandler::DeleteFile() {
    std::error_code error;
    std::filesystem::remove(filepath_, error);
    if (error) {
        Logger::Error("Cannot delete " + filepath_.filename().string() + ": " + error.message(), TAG);
    }
}

}  // namespace Kavora
