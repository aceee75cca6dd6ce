#pragma once

#include <memory>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/net/HttpTransport.h"

namespace Engine {

// Reads file:// URLs of the built-in data folder for the HttpClient, so that built-in files go
// through the same request API as the network on every target (on a phone that folder lies inside
// the package). Only GET and HEAD, only files inside the built-in folder (symbolic links and ".."
// resolved first); the answer comes at the next poll, like a network one: status 200 with the
// file's bytes, or a network error when the file cannot be read. The body cap and download
// handlers apply as for any request.
class FileTransport final : public HttpTransport {
public:
    explicit FileTransport(const DataFolders& folders);

    void Start(const std::shared_ptr<HttpExchange>& exchange) override;
    void Abort(const HttpExchange& exchange) override;
    void Poll() override;

private:
    void Read(HttpExchange& exchange) const;

    const DataFolders& folders_;
    std::vector<std::shared_ptr<HttpExchange>> pending_;
};

}  // namespace Engine
