/*
 * Plays back prepared answers in place of a network. Start records the request, picks its answer
 * by exact URL and queues both with a countdown of polls. Each Poll lowers the countdowns, takes
 * the entries that are due out of pending_ and hands them to Deliver, which reports to the
 * exchange as a real transfer would: body pieces first, then completion, or a failure alone.
 */
#include "engine/net/ScriptedTransport.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "engine/net/HttpExchange.h"

namespace Engine {

ScriptedTransport::Answer ScriptedTransport::Answer::Text(int status, std::string_view text,
                                                          int delayFrames) {
    Answer answer;
    answer.status = status;
    answer.body.assign(text.begin(), text.end());
    answer.delayFrames = delayFrames;
    return answer;
}

// The text must not be empty, because Deliver recognises a network error by its non-empty text; an
// empty one would be delivered as a normal response with status 0.
ScriptedTransport::Answer ScriptedTransport::Answer::NetworkError(std::string error, int delayFrames) {
    Answer answer;
    answer.status = 0;
    answer.networkError = std::move(error);
    answer.delayFrames = delayFrames;
    return answer;
}

ScriptedTransport::Answer ScriptedTransport::Answer::Stall() {
    Answer answer;
    answer.stall = true;
    return answer;
}

std::optional<std::string> ScriptedTransport::SentRequest::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        const bool same = std::ranges::equal(header.name, name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) {
            return header.value;
        }
    }
    return std::nullopt;
}

void ScriptedTransport::AddAnswer(std::string url, Answer answer) {
    answers_[std::move(url)].push_back(std::move(answer));
}

void ScriptedTransport::SetAnswer(std::string url, Answer answer) {
    auto& queue = answers_[std::move(url)];
    queue.clear();
    queue.push_back(std::move(answer));
}

std::size_t ScriptedTransport::SentCount(std::string_view url) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(sent_, [&](const SentRequest& r) { return r.url == url; }));
}

// With answers A and B queued, three requests get A, B and B: the front is copied and removed only
// while another one follows it.
ScriptedTransport::Answer ScriptedTransport::NextAnswer(const std::string& url) {
    const auto found = answers_.find(url);
    if (found == answers_.end() || found->second.empty()) {
        return Answer::NetworkError("No scripted answer for this URL");
    }
    auto& queue = found->second;
    Answer answer = queue.front();
    if (queue.size() > 1) {
        queue.pop_front();
    }
    return answer;
}

void ScriptedTransport::Start(const std::shared_ptr<HttpExchange>& exchange) {
    sent_.push_back({exchange->Url(), exchange->Method(), exchange->Headers(), exchange->UploadBody(),
                     exchange->TimeoutSeconds(), exchange->GetDownloadHandler() != nullptr});
    Answer answer = NextAnswer(exchange->Url());
    // The poll that delivers is counted too, so a delay of 2 gives 3 polls and the answer comes at
    // the third; a negative delay counts as 0.
    const int polls = std::max(answer.delayFrames, 0) + 1;
    pending_.push_back({exchange, std::move(answer), polls});
}

void ScriptedTransport::Abort(const HttpExchange& exchange) {
    // Exchanges are matched by address, since several pending ones may share a URL.
    std::erase_if(pending_, [&](const Pending& p) { return p.exchange.get() == &exchange; });
}

void ScriptedTransport::Poll() {
    // Delivery can run a download handler's code, so due entries leave pending_ first; a Start or
    // Abort made from there cannot then disturb the iteration.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A stalled entry is tested first, so it is never counted down and stays until Abort
        // removes it.
        if (!it->answer.stall && --it->pollsLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& pending : due) {
        Deliver(*pending.exchange, pending.answer);
    }
}

void ScriptedTransport::Deliver(HttpExchange& exchange, const Answer& answer) {
    if (!answer.networkError.empty()) {
        exchange.Fail(answer.networkError, answer.status);
        return;
    }
    const std::span<const std::uint8_t> body(answer.body);
    // A piece size of 0 is raised to 1, because the offset would otherwise never advance. Ten
    // bytes in pieces of 4 arrive as 4, 4 and 2; an empty body goes straight to Complete.
    const std::size_t chunk = std::max<std::size_t>(answer.chunkBytes, 1);
    for (std::size_t offset = 0; offset < body.size(); offset += chunk) {
        // False means the exchange has ended or was released, so the rest of the body and the
        // completion are dropped.
        if (!exchange.Receive(body.subspan(offset, std::min(chunk, body.size() - offset)))) {
            return;
        }
    }
    exchange.Complete(answer.status);
}

}  // namespace Engine
