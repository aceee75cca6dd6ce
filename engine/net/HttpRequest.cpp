/*
 * Gives callers an owning handle on an exchange that the client and transport share. Set-up calls
 * pass through CanChange, which refuses them once the request is sent. Destroying or overwriting
 * the handle releases the exchange, which is how a running request is cancelled. Awaiting polls
 * the exchange's done flag.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/Log.h"

namespace Engine {

HttpRequest::HttpRequest(std::string url, std::string method)
    : exchange_(std::make_shared<HttpExchange>(std::move(url), std::move(method))) {
    exchange_->SetTimeout(kDefaultTimeoutSeconds);
}

HttpRequest::~HttpRequest() {
    ReleaseExchange();
}

// A defaulted version would drop the old pointer without releasing the exchange, and its transfer
// would run on. The self check keeps a request from cancelling itself.
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        ReleaseExchange();
        exchange_ = std::move(other.exchange_);
    }
    return *this;
}

void HttpRequest::ReleaseExchange() {
    // Null after a move, when there is nothing to release.
    if (exchange_) {
        exchange_->Release();
        exchange_.reset();
    }
}

bool HttpRequest::CanChange() const {
    if (IsSent()) {
        Log::Error("An HTTP request cannot be changed once it is sent", exchange_->Url());
        return false;
    }
    return true;
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    if (CanChange()) {
        exchange_->SetHeader(std::move(name), std::move(value));
    }
}

void HttpRequest::SetBody(std::vector<std::uint8_t> body) {
    if (CanChange()) {
        exchange_->SetUploadBody(std::move(body));
    }
}

void HttpRequest::SetBody(std::string_view text) {
    SetBody(std::vector<std::uint8_t>(text.begin(), text.end()));
}

void HttpRequest::SetTimeout(double seconds) {
    if (CanChange()) {
        // 2.5 is kept as it is; 0, -1 and NaN all fail the comparison and mean no time-out.
        exchange_->SetTimeout(seconds > 0.0 ? std::optional<double>(seconds) : std::nullopt);
    }
}

void HttpRequest::SetNoTimeout() {
    if (CanChange()) {
        exchange_->SetTimeout(std::nullopt);
    }
}

void HttpRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) {
    if (CanChange()) {
        exchange_->SetDownloadHandler(std::move(handler));
    }
}

// Copies the bytes on each call, without converting any character encoding.
std::string HttpRequest::Text() const {
    const auto& bytes = exchange_->Body();
    return {bytes.begin(), bytes.end()};
}

namespace {

WaitAwaiter UntilDone(const std::shared_ptr<HttpExchange>& exchange) {
    // Captured by value, so the exchange outlives a request destroyed during the wait.
    const auto done = [exchange] { return exchange->IsDone(); };
    return Until(done);
}

}  // namespace

HttpRequest::Awaiter::Awaiter(const std::shared_ptr<HttpExchange>& exchange) : wait_(UntilDone(exchange)) {
    if (exchange->GetStage() == HttpExchange::Stage::Unsent) {
        Log::Error("An HTTP request was awaited before it was sent", exchange->Url());
        // Ends the exchange so that the wait finishes; nothing else would complete an unsent
        // request.
        exchange->Fail("The request was never sent");
    }
}

}  // namespace Engine
