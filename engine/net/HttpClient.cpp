/*
 * Takes requests from sending to their end, using one transport for file URLs and another for the
 * network. Send computes the deadline, records the exchange in active_ and starts it on its
 * transport. Poll then drops released requests, lets both transports report, and fails what has
 * passed its deadline. The exchange is the shared state: its released and done flags decide what
 * stays in active_.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"

namespace Engine {

HttpClient::HttpClient(World& world)
    : files_(world.Folders()), wallClock_([] { return std::chrono::steady_clock::now(); }) {}

// Requests may outlive the client, so both groups are ended here and no task is left waiting on
// them.
HttpClient::~HttpClient() {
    AbortAll(true, "The HTTP client shut down");
    AbortAll(false, "The HTTP client shut down");
}

HttpClient& HttpClient::Of(World& world) {
    return world.SystemOf<HttpClient>();
}

HttpRequest& HttpClient::Send(HttpRequest& request) {
    const std::shared_ptr<HttpExchange>& exchange = request.Exchange();
    if (request.IsSent()) {
        Log::Error("An HTTP request was sent twice; the second send is ignored", exchange->Url());
        return request;
    }
    // Must come before the transport starts, since an exchange accepts data only in the Sending
    // stage.
    exchange->MarkSending();
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (const auto timeout = exchange->TimeoutSeconds()) {
        deadline = wallClock_() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(*timeout));
    }
    const std::string scheme = Url::Scheme(exchange->Url());
    const bool file = scheme == "file";
    // Recorded even if the scheme is refused below; the next poll removes it as done.
    active_.push_back({exchange, file, deadline});
    if (!file && scheme != "http" && scheme != "https") {
        exchange->Fail("Unsupported URL: only http, https and file URLs are requested");
        return request;
    }
    TransportOf(active_.back()).Start(exchange);
    return request;
}

// Running network requests are aborted while their old transport still exists; file requests go
// on. After a null transport, Network() creates a CurlTransport when next needed.
void HttpClient::SetTransport(std::unique_ptr<HttpTransport> transport) {
    AbortAll(false, "The HTTP transport was replaced");
    network_ = std::move(transport);
}

void HttpClient::SetWallClock(WallClock clock) {
    wallClock_ = std::move(clock);
}

bool HttpClient::CheckBaseUrl(std::string_view baseUrl) {
    if (Url::IsSecureOrLoopback(baseUrl)) {
        return true;
    }
    // insert reports true only for a URL not seen before, which limits the warning to one per URL.
    if (warnedBaseUrls_.insert(std::string(baseUrl)).second) {
        // Only scheme and host are logged, not the rest of the URL.
        Log::Error("Warning: the backend URL is not https, so requests and their token travel unencrypted",
                   Url::Scheme(baseUrl) + "://" + Url::Host(baseUrl));
    }
    return false;
}

bool HttpClient::NetworkRequestPending() const {
    return std::any_of(active_.begin(), active_.end(), [](const Active& active) {
        return !active.file && !active.exchange->IsDone() && !active.exchange->IsReleased();
    });
}

// Released requests go before the transports run. The clock is read after them, so an answer that
// arrives in this poll wins over a deadline passed at the same time. With a 5 second time-out sent
// at 100, the first poll at 105 or later fails the request.
void HttpClient::Poll() {
    for (const Active& active : active_) {
        if (active.exchange->IsReleased() && !active.exchange->IsDone()) {
            TransportOf(active).Abort(*active.exchange);
        }
    }
    std::erase_if(active_, [](const Active& a) { return a.exchange->IsReleased() || a.exchange->IsDone(); });
    files_.Poll();
    if (network_) {
        network_->Poll();
    }
    const auto now = wallClock_();
    for (const Active& active : active_) {
        if (!active.exchange->IsDone() && active.deadline && now >= *active.deadline) {
            // Abort reports nothing, so Fail has to follow to end the exchange.
            TransportOf(active).Abort(*active.exchange);
            active.exchange->Fail("Request timeout");
        }
    }
    std::erase_if(active_, [](const Active& a) { return a.exchange->IsDone(); });
}

// Created on first use, so a run with only file requests makes no network transport.
HttpTransport& HttpClient::Network() {
    if (!network_) {
        network_ = std::make_unique<CurlTransport>();
    }
    return *network_;
}

HttpTransport& HttpClient::TransportOf(const Active& active) {
    return active.file ? static_cast<HttpTransport&>(files_) : Network();
}

void HttpClient::AbortAll(bool files, const std::string& reason) {
    for (const Active& active : active_) {
        if (active.file == files && !active.exchange->IsDone()) {
            TransportOf(active).Abort(*active.exchange);
            active.exchange->Fail(reason);
        }
    }
    std::erase_if(active_, [](const Active& a) { return a.exchange->IsDone(); });
}

}  // namespace Engine
