#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/net/DownloadHandler.h"

namespace Kavora {

// Writes a response body into a file as it arrives. Whatever was at the path is deleted first
// and the file is created anew (exclusively, so nothing placed there meanwhile is written
// through). Pieces are gathered in the shared buffer and written whenever it fills, so one buffer
// serves every download of a fetch. A body larger than the limit stops the transfer and deletes
// the file; so does Cancel. A handler that goes before its body was complete deletes its
// partial file too: a file at the path is always a whole body.
class ToFileDownloadHandler final : public Engine::DownloadHandler {
public:
    static constexpr std::string_view TAG = "[ToFileDownloadHandler]";

    ToFileDownloadHandler(std::shared_ptr<std::vector<std::uint8_t>> buffer, std::filesystem::path path,
                          std::uint64_t maximumBytes);
    ~ToFileDownloadHandler() override;
    ToFileDownloadHandler(const ToFileDownloadHandler&) = delete;
    ToFileDownloadHandler& operator=(const ToFileDownloadHandler&) = delete;

    bool ReceiveChunk(std::span<const std::uint8_t> chunk) override;
    void Complete() override;
    // Stops writing, closes the file and deletes it.
    void Cancel();

    // received ÷ expected while an expected length is known; no length is ever announced, so 0.
    float GetProgress() const;
    // The handler keeps no copy of the body.
    std::optional<std::vector<std::uint8_t>> GetData() const { return std::nullopt; }

    std::int32_t Expected() const { return expected_; }
    std::int64_t Received() const { return received_; }
    const std::filesystem::path& FilePath() const { return filepath_; }
    bool IsOpen() const { return fileStream_ != nullptr; }
    bool Canceled() const { return canceled_; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // Writes what the buffer holds; false (logged) when the file refuses it.
    bool Flush();
    void Close();
    void DeleteFile();

    std::int32_t expected_ = -1;
    std::int64_t received_ = 0;
    std::filesystem::path filepath_;
    std::unique_ptr<std::FILE, FileCloser> fileStream_;
    bool canceled_ = false;
    bool completed_ = false;
    std::shared_ptr<std::vector<std::uint8_t>> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t maximumBytes_;
};

}  // namespace Kavora
