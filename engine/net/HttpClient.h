#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/net/FileTransport.h"
#include "engine/net/NetFwd.h"

namespace Engine {

// Sends HTTP requests and advances them once per frame on the main thread. It polls in the input
// phase (ProcessInput, before the input service), so a request that finishes there resumes the
// tasks awaiting it in the task phase of the same frame.
//
// file:// URLs go to the built-in data folder's reader (FileTransport) on every target; every
// other URL to the network transport, libcurl unless a test set another. Time-outs are counted
// here on a wall clock (std::chrono::steady_clock), never on the game clock, which a headless run
// steps faster than real time.
class HttpClient final : public System {
public:
    static constexpr int kOrder = -1000;
    using WallClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit HttpClient(World& world);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& Of(World& world);
    int Order() const override { return kOrder; }

    // Starts the request; it is answered at the earliest at the next poll. A request is sent once.
    HttpRequest& Send(HttpRequest& request);

    // Replaces the network transport (tests); requests running on the old one fail.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    template <class T>
    T& UseTransport(std::unique_ptr<T> transport) {
        T& used = *transport;
        SetTransport(std::move(transport));
        return used;
    }
    // The clock time-outs are measured on (tests make it manual).
    void SetWallClock(WallClock clock);

    // Whether a base URL may carry the backend token: https, or http to a loopback host. The
    // first time a world sees an insecure one it logs one warning line; the requests still go.
    bool CheckBaseUrl(std::string_view baseUrl);

    // Requests sent and not finished yet.
    std::size_t InFlight() const { return active_.size(); }
    // Whether a request to the network (not a file:// one, which the next poll answers) is
    // running: a headless run that waits on one keeps its game time from running ahead of the
    // wall clock.
    bool NetworkRequestPending() const;

    // Advances every request: drops released ones, polls the transports, ends those whose
    // time-out has passed. The frame calls it from ProcessInput.
    void Poll();
    void ProcessInput() override { Poll(); }

private:
    struct Active {
        std::shared_ptr<HttpExchange> exchange;
        bool file;
        std::optional<std::chrono::steady_clock::time_point> deadline;
    };

    HttpTransport& Network();
    HttpTransport& TransportOf(const Active& active);
    void AbortAll(bool files, const std::string& reason);

    FileTransport files_;
    std::unique_ptr<HttpTransport> network_;
    WallClock wallClock_;
    std::vector<Active> active_;
    std::set<std::string, std::less<>> warnedBaseUrls_;
};

}  // namespace Engine
