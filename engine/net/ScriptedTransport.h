#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpHeader.h"
#include "engine/net/HttpTransport.h"

namespace Engine {

// A deterministic transport for tests: answers by URL after a number of frames, network errors
// and stalls on demand, and a record of every request sent.
//
//     auto& http = HttpClient::Of(world).UseTransport(std::make_unique<ScriptedTransport>());
//     http.AddAnswer("https://api.test/auth", ScriptedTransport::Answer::Text(200, R"({"kvuid":"a1"})"));
class ScriptedTransport final : public HttpTransport {
public:
    struct Answer {
        int status = 200;
        std::vector<std::uint8_t> body;
        // Polls (frames) that pass before the answer arrives: 0 answers at the first poll after
        // sending, 2 at the third.
        int delayFrames = 0;
        // Non-empty: the request ends as a network error with this text instead.
        std::string networkError;
        // Never answers: the request ends only by its time-out or by being released.
        bool stall = false;
        // The body reaches the request in pieces of this size.
        std::size_t chunkBytes = 64 * 1024;

        static Answer Text(int status, std::string_view text, int delayFrames = 0);
        static Answer NetworkError(std::string error, int delayFrames = 0);
        static Answer Stall();
    };

    // What a request asked for, as the transport saw it.
    struct SentRequest {
        std::string url;
        std::string method;
        std::vector<HttpHeader> headers;
        std::vector<std::uint8_t> body;
        std::optional<double> timeoutSeconds;
        bool downloadHandler = false;

        std::string BodyText() const { return {body.begin(), body.end()}; }
        // The value of a header, matched without regard to letter case.
        std::optional<std::string> Header(std::string_view name) const;
    };

    // Answers for a URL are used one per request in the order added; the last one keeps
    // answering. A URL without answers fails as a network error.
    void AddAnswer(std::string url, Answer answer);
    // Forgets earlier answers for the URL.
    void SetAnswer(std::string url, Answer answer);

    const std::vector<SentRequest>& Sent() const { return sent_; }
    // Requests sent for the URL so far.
    std::size_t SentCount(std::string_view url) const;
    // Requests started and not yet answered, failed or dropped.
    std::size_t InFlight() const { return pending_.size(); }

    void Start(const std::shared_ptr<HttpExchange>& exchange) override;
    void Abort(const HttpExchange& exchange) override;
    void Poll() override;

private:
    struct Pending {
        std::shared_ptr<HttpExchange> exchange;
        Answer answer;
        int pollsLeft;
    };

    Answer NextAnswer(const std::string& url);
    static void Deliver(HttpExchange& exchange, const Answer& answer);

    std::map<std::string, std::deque<Answer>, std::less<>> answers_;
    std::vector<SentRequest> sent_;
    std::vector<Pending> pending_;
};

}  // namespace Engine
