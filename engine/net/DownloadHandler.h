#pragma once

#include <cstdint>
#include <span>

namespace Engine {

// Receives a response body piece by piece instead of the request's in-memory buffer (a file
// download, a stream decoder). It lives as long as its request; releasing the request destroys it.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // The next piece of the body, in arrival order. Returning false stops the transfer: the
    // request ends as a network error and no further piece arrives.
    virtual bool ReceiveChunk(std::span<const std::uint8_t> chunk) = 0;

    // The whole body has arrived (whatever the status). Not called when the transfer fails, is
    // stopped or is cancelled.
    virtual void Complete() {}
};

}  // namespace Engine
