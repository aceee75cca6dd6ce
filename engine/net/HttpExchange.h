#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpHeader.h"

namespace Engine {

// One HTTP exchange: what a request asks for and what came back. The HttpRequest that made it,
// the HttpClient sending it and the transport carrying it share it, so releasing the request
// never leaves a transport with a dangling target. Transports report through Receive, Complete
// and Fail; the first report that ends the exchange wins, later ones are ignored.
class HttpExchange {
public:
    enum class Stage { Unsent, Sending, Done };

    // The most body a request holds in memory; a larger body ends it as a network error (a
    // download handler receives any length).
    static constexpr std::size_t kMaximumBodyBytes = std::size_t{8} * 1024 * 1024;

    HttpExchange(std::string url, std::string method);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // ---- what is asked (fixed once sent) ----
    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }
    const std::vector<HttpHeader>& Headers() const { return headers_; }
    // The value of a header, matched without regard to letter case.
    std::optional<std::string_view> Header(std::string_view name) const;
    const std::vector<std::uint8_t>& UploadBody() const { return uploadBody_; }
    // Wall-clock seconds the exchange may take from sending; none: as long as the transfer takes.
    std::optional<double> TimeoutSeconds() const { return timeoutSeconds_; }
    DownloadHandler* GetDownloadHandler() const { return handler_.get(); }
    // Redirects are followed for GET only; other methods report the redirect status itself.
    bool FollowsRedirects() const { return method_ == "GET"; }

    // Replaces a header of the same name (any letter case) or appends it.
    void SetHeader(std::string name, std::string value);
    void SetUploadBody(std::vector<std::uint8_t> body) { uploadBody_ = std::move(body); }
    void SetTimeout(std::optional<double> seconds) { timeoutSeconds_ = seconds; }
    void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) { handler_ = std::move(handler); }

    // ---- progress ----
    Stage GetStage() const { return stage_; }
    bool IsDone() const { return stage_ == Stage::Done; }
    void MarkSending() { stage_ = Stage::Sending; }
    // The request was released: nothing is delivered any more and its download handler goes.
    void Release();
    bool IsReleased() const { return released_; }

    // ---- reports of the transport ----
    // A piece of the body. False: the transport stops the transfer (the exchange has ended: body
    // over the in-memory cap, the download handler declined, or the request was released).
    bool Receive(std::span<const std::uint8_t> chunk);
    // The response arrived whole with this status (an HTTP error from 400 on).
    void Complete(int statusCode);
    // No usable response: no connection, time-out, broken transfer, refused URL...
    void Fail(std::string error, int statusCode = 0);

    // ---- the result ----
    int StatusCode() const { return statusCode_; }
    bool IsNetworkError() const { return networkError_; }
    bool IsHttpError() const { return !networkError_ && statusCode_ >= 400; }
    const std::string& Error() const { return error_; }
    const std::vector<std::uint8_t>& Body() const { return body_; }
    // Body bytes received so far, whether buffered or handed to the download handler.
    std::size_t ReceivedBytes() const { return receivedBytes_; }

private:
    bool Accepting() const { return stage_ == Stage::Sending && !released_; }

    std::string url_;
    std::string method_;
    std::vector<HttpHeader> headers_;
    std::vector<std::uint8_t> uploadBody_;
    std::optional<double> timeoutSeconds_;
    std::unique_ptr<DownloadHandler> handler_;

    Stage stage_ = Stage::Unsent;
    bool released_ = false;
    bool delivering_ = false;  // inside the download handler, which may release the request
    int statusCode_ = 0;
    bool networkError_ = false;
    std::string error_;
    std::vector<std::uint8_t> body_;
    std::size_t receivedBytes_ = 0;
};

}  // namespace Engine
