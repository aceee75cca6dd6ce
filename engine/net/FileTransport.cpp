/*
 * Answers file URLs as if they were network requests. Start() only queues the exchange; the next
 * Poll() reads each queued file in full, in order, and completes or fails its exchange, so nothing
 * stays in progress between polls. Abort() therefore just has to take an exchange off the queue.
 */
#include "engine/net/FileTransport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/DataFolders.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/Url.h"

namespace Engine {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Whether `path` is `root` or lies below it, both already resolved.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path elements: below /data, /data/a.txt matches to the end of the root, while
    // /database differs at its first name. A root ending in a slash has an empty last element,
    // which may go unmatched.
    const auto rootEnd = std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first;
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

}  // namespace

FileTransport::FileTransport(const DataFolders& folders) : folders_(folders) {}

void FileTransport::Start(const std::shared_ptr<HttpExchange>& exchange) {
    pending_.push_back(exchange);
}

void FileTransport::Abort(const HttpExchange& exchange) {
    std::erase_if(pending_, [&](const auto& pending) { return pending.get() == &exchange; });
}

void FileTransport::Poll() {
    // Empties the queue first, so an exchange started during the reads waits for the next poll and
    // does not disturb this loop.
    const auto due = std::exchange(pending_, {});
    for (const auto& exchange : due) {
        Read(*exchange);
    }
}

void FileTransport::Read(HttpExchange& exchange) const {
    const std::string& method = exchange.Method();
    if (method != "GET" && method != "HEAD") {
        exchange.Fail("A file URL can only be read (GET or HEAD)");
        return;
    }
    const auto path = Url::FilePath(exchange.Url());
    if (!path) {
        exchange.Fail("Not a local file URL");
        return;
    }
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(folders_.BuiltIn(), error);
    // Skipped when the root already failed, so that the first error is kept. A missing file passes
    // this step and fails at the open below.
    const auto target = error ? std::filesystem::path() : std::filesystem::weakly_canonical(*path, error);
    if (error || !IsInside(target, root)) {
        exchange.Fail("A file URL must name a file of the built-in data folder");
        return;
    }
    std::ifstream file(target, std::ios::binary);
    // Some platforms open a directory without an error, so it is ruled out separately.
    if (!file || std::filesystem::is_directory(target, error)) {
        exchange.Fail("Cannot read the file " + target.filename().string());
        return;
    }
    if (method == "GET") {
        std::array<char, kChunkBytes> buffer{};
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read comes up short and ends the stream, yet its bytes count: a file of
            // 102400 bytes arrives as 65536 and then 36864.
            const auto count = static_cast<std::size_t>(file.gcount());
            if (count == 0) {
                break;
            }
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
            if (!exchange.Receive({bytes, count})) {
                return;
            }
        }
        // Reaching the end also stops the loop; only bad() tells a real read error from it.
        if (file.bad()) {
            exchange.Fail("Reading the file " + target.filename().string() + " failed");
            return;
        }
    }
    exchange.Complete(200);
}

}  // namespace Engine
