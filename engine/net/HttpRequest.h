#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/Waits.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/HttpHeader.h"

namespace Engine {

// An HTTP request and, once it is done, its response. Build it, send it with
// HttpClient::Of(world).Send(request), wait for it in a task (co_await request), then read in this
// order what you need: IsNetworkError() (no connection, time-out, broken transfer), IsHttpError()
// (status 400 or more), StatusCode(), Text() or Bytes().
//
//     Engine::HttpRequest request(url, "POST");
//     request.SetHeader("Content-Type", "application/json");
//     request.SetBody(json);
//     co_await Engine::HttpClient::Of(world).Send(request);
//     if (!request.IsNetworkError() && !request.IsHttpError()) { Use(request.Text()); }
//
// Releasing (destroying) a request that is still running cancels it: nothing more is delivered,
// its download handler goes at once, and the transfer stops at the client's next poll. The set-up
// calls only work before sending. A request moved from is empty: it can only be destroyed or
// assigned.
class HttpRequest {
public:
    static constexpr double kDefaultTimeoutSeconds = 5.0;
    static constexpr std::size_t kMaximumBodyBytes = HttpExchange::kMaximumBodyBytes;

    explicit HttpRequest(std::string url, std::string method = "GET");
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // ---- set-up ----
    // Replaces a header of the same name (any letter case). An empty value is still sent.
    void SetHeader(std::string name, std::string value);
    // The raw upload body. An empty one sends no body.
    void SetBody(std::vector<std::uint8_t> body);
    void SetBody(std::string_view text);
    // Wall-clock seconds from sending (5 by default), however fast the game clock runs. Zero (or
    // less) means no time-out, as SetNoTimeout.
    void SetTimeout(double seconds);
    // No time-out of its own: the request waits as long as the transfer takes.
    void SetNoTimeout();
    // The body goes to the handler piece by piece instead of the in-memory buffer (no size cap).
    void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);

    const std::string& Url() const { return exchange_->Url(); }
    const std::string& Method() const { return exchange_->Method(); }
    const std::vector<HttpHeader>& Headers() const { return exchange_->Headers(); }
    std::optional<std::string_view> Header(std::string_view name) const { return exchange_->Header(name); }
    const std::vector<std::uint8_t>& UploadBody() const { return exchange_->UploadBody(); }
    std::optional<double> TimeoutSeconds() const { return exchange_->TimeoutSeconds(); }
    DownloadHandler* GetDownloadHandler() const { return exchange_->GetDownloadHandler(); }

    // ---- progress and result ----
    bool IsSent() const { return exchange_->GetStage() != HttpExchange::Stage::Unsent; }
    bool IsDone() const { return exchange_->IsDone(); }
    bool IsNetworkError() const { return exchange_->IsNetworkError(); }
    bool IsHttpError() const { return exchange_->IsHttpError(); }
    // The response's status; 0 when none arrived.
    int StatusCode() const { return exchange_->StatusCode(); }
    // Why it failed ("" on success): the network error, or "HTTP error <status>".
    const std::string& Error() const { return exchange_->Error(); }
    // The buffered body (empty with a download handler).
    const std::vector<std::uint8_t>& Bytes() const { return exchange_->Body(); }
    std::string Text() const;

    // co_await request: resumes at the first task phase after the request is done (at once when
    // it already is). Awaiting a request that was never sent ends it as a network error.
    class Awaiter {
    public:
        explicit Awaiter(const std::shared_ptr<HttpExchange>& exchange);
        bool await_ready() const { return wait_.await_ready(); }
        void await_suspend(Task::CoroutineHandle waiting) { wait_.await_suspend(waiting); }
        void await_resume() const noexcept {}

    private:
        WaitAwaiter wait_;
    };
    Awaiter operator co_await() const { return Awaiter(exchange_); }

    // The shared state the client and the transports work on.
    const std::shared_ptr<HttpExchange>& Exchange() const { return exchange_; }

private:
    bool CanChange() const;
    void ReleaseExchange();

    std::shared_ptr<HttpExchange> exchange_;
};

}  // namespace Engine
