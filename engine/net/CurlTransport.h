#pragma once

#include <memory>

#include "engine/net/HttpTransport.h"

namespace Engine {

// The network transport of every target: libcurl's multi interface, advanced without blocking
// once per frame. http and https only (file:// goes to FileTransport); TLS peer and host always
// verified; redirects followed for GET only, never from https down to http; bodies for the
// in-memory buffer capped at HttpExchange::kMaximumBodyBytes. Time-outs are the HttpClient's.
class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(const std::shared_ptr<HttpExchange>& exchange) override;
    void Abort(const HttpExchange& exchange) override;
    void Poll() override;

private:
    class Multi;  // the libcurl state, kept out of this header
    std::unique_ptr<Multi> multi_;
};

}  // namespace Engine
