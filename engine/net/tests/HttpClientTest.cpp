/*
 * Exercises HttpClient and HttpRequest against a ScriptedTransport, so results depend on scripted
 * answers and counted frames, not on a network. A test scripts answers by URL, sends requests and
 * steps the TestWorld until they arrive. Two clocks run apart: stepping advances game time, while
 * the wall clock reads wallNow, which moves only through PassWallTime. Download handlers write
 * into a HandlerLog owned by the test, so their fate can still be checked after the request has
 * destroyed them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/tasks/Waits.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using Answer = ScriptedTransport::Answer;
constexpr const char* kUrl = "https://api.test/endpoint";

// Counts what a download handler sees; it can decline a piece and notes its own end.
struct HandlerLog {
    std::vector<std::size_t> chunks;
    bool completed = false;
    bool destroyed = false;
};

class CountingHandler final : public DownloadHandler {
public:
    CountingHandler(HandlerLog& log, std::size_t acceptChunks) : log_(log), acceptChunks_(acceptChunks) {}
    ~CountingHandler() override { log_.destroyed = true; }
    // The piece is logged before the decision, so the declined one is in the log too. With
    // acceptChunks_ 2 the first call returns 1 < 2, true, and the second 2 < 2, false; SIZE_MAX in
    // effect never declines.
    bool ReceiveChunk(std::span<const std::uint8_t> chunk) override {
        log_.chunks.push_back(chunk.size());
        return log_.chunks.size() < acceptChunks_;
    }
    void Complete() override { log_.completed = true; }

private:
    // The log must outlive the handler, whose destructor still writes to it; tests therefore
    // declare it before the request.
    HandlerLog& log_;
    std::size_t acceptChunks_;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        // The lambda reads wallNow at each call, so a later PassWallTime is seen without setting
        // the clock again.
        client.SetWallClock([this] { return wallNow; });
    }

    // Sends, then runs frames until the request is done (or the limit passes).
    void SendAndRun(HttpRequest& request, int frameLimit = 10) {
        client.Send(request);
        // The limit keeps a request that never finishes from hanging the test, so callers check
        // IsDone or the outcome themselves.
        for (int frame = 0; frame < frameLimit && !request.IsDone(); ++frame) {
            test.Step();
        }
    }
    void PassWallTime(double seconds) {
        // The clock counts whole ticks, so a fractional number of seconds needs an explicit cast.
        wallNow += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    }

    TestWorld test;
    World& world = test.GetWorld();
    HttpClient& client = HttpClient::Of(world);
    // The client takes ownership of the transport; this reference stays for scripting answers and
    // reading the record. The members above must be declared first, as each initialiser uses an
    // earlier one.
    ScriptedTransport& http = client.UseTransport(std::make_unique<ScriptedTransport>());
    std::chrono::steady_clock::time_point wallNow{};
};

TEST_F(HttpClientTest, OutcomesSeparateNetworkErrorsFromHttpErrors) {
    struct Case {
        Answer answer;
        bool networkError;
        bool httpError;
        int status;
        std::string error;
    };
    // 399 is still no error, while 404 and 503 are HTTP errors with a generated text. A network
    // error has status 0 and keeps the transport's own text.
    const std::vector<Case> cases = {
        {Answer::Text(200, "fine"), false, false, 200, ""},
        {Answer::Text(399, "odd"), false, false, 399, ""},
        {Answer::Text(404, "missing"), false, true, 404, "HTTP error 404"},
        {Answer::Text(503, "busy"), false, true, 503, "HTTP error 503"},
        {Answer::NetworkError("Could not resolve host"), true, false, 0, "Could not resolve host"},
    };
    for (const Case& c : cases) {
        // Replaces the previous case's answer, which would otherwise stay scripted for the same
        // URL.
        http.SetAnswer(kUrl, c.answer);
        HttpRequest request(kUrl);
        SendAndRun(request);
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.IsNetworkError(), c.networkError);
        EXPECT_EQ(request.IsHttpError(), c.httpError);
        EXPECT_EQ(request.StatusCode(), c.status);
        EXPECT_EQ(request.Error(), c.error);
        // An HTTP error still carries the server's body.
        EXPECT_EQ(request.Text(),
                  c.networkError ? "" : std::string(c.answer.body.begin(), c.answer.body.end()));
    }
}

TEST_F(HttpClientTest, TimeOutCountsWallClockTimeFromSending) {
    http.SetAnswer(kUrl, Answer::Stall());
    HttpRequest timed(kUrl);  // 5 s by default
    HttpRequest patient(kUrl);
    patient.SetNoTimeout();
    client.Send(timed);
    client.Send(patient);

    test.StepSeconds(60.0);  // game time alone never times a request out
    EXPECT_FALSE(timed.IsDone());
    PassWallTime(4.9);
    test.Step();
    EXPECT_FALSE(timed.IsDone());
    // Brings the total to 5.0 s, the default limit: reaching it is enough. The step is needed
    // because the time-out is noticed while a frame runs.
    PassWallTime(0.1);
    test.Step();
    ASSERT_TRUE(timed.IsDone());
    EXPECT_TRUE(timed.IsNetworkError());
    EXPECT_EQ(timed.Error(), "Request timeout");

    PassWallTime(3600.0);
    test.Step();
    EXPECT_FALSE(patient.IsDone());
    EXPECT_EQ(http.InFlight(), 1u);  // the timed-out one was dropped by the transport
}

TEST_F(HttpClientTest, InMemoryBodyIsCappedWhileADownloadHandlerTakesAnyLength) {
    const std::size_t cap = HttpRequest::kMaximumBodyBytes;
    Answer exact;
    exact.body.assign(cap, 'a');
    // One byte over the cap, the smallest body that must be refused.
    Answer over;
    over.body.assign(cap + 1, 'b');
    http.AddAnswer("https://api.test/exact", exact);
    http.AddAnswer("https://api.test/over", over);

    HttpRequest fits("https://api.test/exact");
    SendAndRun(fits);
    EXPECT_FALSE(fits.IsNetworkError());
    EXPECT_EQ(fits.Bytes().size(), cap);

    HttpRequest tooBig("https://api.test/over");
    SendAndRun(tooBig);
    EXPECT_TRUE(tooBig.IsNetworkError());
    EXPECT_THAT(tooBig.Error(), ::testing::HasSubstr("8 MiB"));
    // Nothing of the partly received body is left in the request.
    EXPECT_TRUE(tooBig.Bytes().empty());

    HandlerLog log;
    HttpRequest streamed("https://api.test/over");
    streamed.SetDownloadHandler(std::make_unique<CountingHandler>(log, SIZE_MAX));
    SendAndRun(streamed);
    EXPECT_FALSE(streamed.IsNetworkError());
    EXPECT_EQ(streamed.StatusCode(), 200);
    EXPECT_TRUE(streamed.Bytes().empty());
    // The body arrives in pieces of 64 KiB by default, so only their sum can be compared with its
    // length.
    std::size_t total = 0;
    for (const std::size_t size : log.chunks) {
        total += size;
    }
    EXPECT_EQ(total, cap + 1);
    EXPECT_TRUE(log.completed);
}

TEST_F(HttpClientTest, DownloadHandlerThatDeclinesStopsTheTransfer) {
    Answer answer = Answer::Text(200, std::string(10, 'x'));
    // Ten bytes would arrive as 3, 3, 3 and 1. The handler declines the second piece, so the last
    // two are never delivered.
    answer.chunkBytes = 3;
    http.SetAnswer(kUrl, answer);
    HandlerLog log;
    HttpRequest request(kUrl);
    request.SetDownloadHandler(std::make_unique<CountingHandler>(log, 2));
    SendAndRun(request);

    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_THAT(log.chunks, ::testing::ElementsAre(3u, 3u));
    EXPECT_FALSE(log.completed);
    EXPECT_FALSE(log.destroyed);  // it lives as long as its request
}

TEST_F(HttpClientTest, ReleasingARequestCancelsItAndDropsItsHandler) {
    // A delay of 5 answers at the sixth poll, so the request is still in flight after the single
    // step below.
    http.SetAnswer(kUrl, Answer::Text(200, "late", 5));
    HandlerLog log;
    {
        HttpRequest request(kUrl);
        request.SetDownloadHandler(std::make_unique<CountingHandler>(log, SIZE_MAX));
        client.Send(request);
        test.Step();
        EXPECT_EQ(http.InFlight(), 1u);
    }
    EXPECT_TRUE(log.destroyed);
    // Ten more frames go well past the scripted delay; an answer that still reached the released
    // request would show in the log.
    test.Step(10);
    EXPECT_EQ(http.InFlight(), 0u);
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_TRUE(log.chunks.empty());
}

TEST_F(HttpClientTest, TaskAwaitingARequestResumesInTheFrameItIsAnswered) {
    http.SetAnswer(kUrl, Answer::Text(200, R"({"kvuid":"a1"})", 2));
    std::optional<std::int64_t> resumedAt;
    std::string text;
    // The captures live in the lambda object, not in the coroutine, so the lambda must stay alive
    // until the task has ended.
    auto task = [&]() -> Task {
        HttpRequest request(kUrl, "POST");
        // An empty value is still a header: the record below returns "" for it, not an empty
        // optional.
        request.SetHeader("Kavora-Token", "");
        request.SetHeader("Content-Type", "application/json");
        request.SetBody(R"({"a":1})");
        co_await client.Send(request);
        resumedAt = world.GetTime().FrameCount();
        text = request.Text();
    };
    world.StartTask(task());
    // The delay of 2 means the third poll answers, so two frames must leave the task waiting.
    test.Step(2);
    EXPECT_FALSE(resumedAt);
    test.Step();
    EXPECT_EQ(resumedAt, 3);  // delivered at the third poll, resumed in that frame's task phase
    EXPECT_EQ(text, R"({"kvuid":"a1"})");

    ASSERT_EQ(http.Sent().size(), 1u);
    const auto& sent = http.Sent().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Header("kavora-token"), "");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.BodyText(), R"({"a":1})");
    EXPECT_EQ(sent.timeoutSeconds, 5.0);
}

TEST_F(HttpClientTest, StoppingTheAwaitingTaskReleasesItsRequest) {
    http.SetAnswer(kUrl, Answer::Stall());
    auto task = [&]() -> Task {
        // The request lives in the coroutine, so ending the task destroys it, and that cancels the
        // stalled transfer.
        HttpRequest request(kUrl);
        co_await client.Send(request);
        ADD_FAILURE() << "a stopped task resumed";
    };
    TaskHandle handle = world.StartTask(task());
    test.Step();
    EXPECT_EQ(http.InFlight(), 1u);
    handle.Stop();
    test.Step();
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpClientTest, AnswersForAUrlAreUsedInOrderAndTheLastOneRepeats) {
    http.AddAnswer(kUrl, Answer::NetworkError("down"));
    http.AddAnswer(kUrl, Answer::Text(200, "up"));
    std::vector<std::string> seen;
    // Three requests meet two answers: the first takes "down", the second "up", and the third gets
    // "up" again.
    for (int i = 0; i < 3; ++i) {
        HttpRequest request(kUrl);
        SendAndRun(request);
        seen.push_back(request.IsNetworkError() ? request.Error() : request.Text());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("down", "up", "up"));

    HttpRequest unscripted("https://api.test/other");
    SendAndRun(unscripted);
    EXPECT_TRUE(unscripted.IsNetworkError());
}

TEST_F(HttpClientTest, MisuseIsLoggedAndNeverHangs) {
    http.SetAnswer(kUrl, Answer::Text(200, "ok"));
    HttpRequest unsent(kUrl);
    bool resumed = false;
    auto task = [&]() -> Task {
        // Nothing would ever answer an unsent request, so the await fails it and goes on at once;
        // the flag is checked without a step.
        co_await unsent;
        resumed = true;
    };
    world.StartTask(task());
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(unsent.IsNetworkError());

    HttpRequest twice(kUrl);
    SendAndRun(twice);
    // The request is already done, so the second send is refused and the transport's count stays
    // at 1.
    client.Send(twice);
    twice.SetHeader("X-Late", "1");
    EXPECT_EQ(http.SentCount(kUrl), 1u);
    EXPECT_FALSE(twice.Header("X-Late"));
    EXPECT_TRUE(test.Logged("sent twice"));
    EXPECT_TRUE(test.Logged("cannot be changed"));

    HttpRequest ftp("ftp://files.test/a");
    SendAndRun(ftp);
    EXPECT_TRUE(ftp.IsNetworkError());
    // The one recorded request is the earlier http one: the ftp URL was turned down before
    // reaching the transport.
    EXPECT_EQ(http.Sent().size(), 1u);
}

TEST_F(HttpClientTest, InsecureBaseUrlIsWarnedAboutOnce) {
    EXPECT_TRUE(client.CheckBaseUrl("https://api.example.com/"));
    EXPECT_TRUE(client.CheckBaseUrl("http://127.0.0.1:8080/"));
    EXPECT_TRUE(client.CheckBaseUrl("http://localhost/"));
    EXPECT_TRUE(test.Errors().empty());

    EXPECT_FALSE(client.CheckBaseUrl("http://api.example.com/"));
    // The same URL is rejected again, but the error list still holds one entry.
    EXPECT_FALSE(client.CheckBaseUrl("http://api.example.com/"));
    ASSERT_EQ(test.Errors().size(), 1u);
    EXPECT_THAT(test.Errors().front(), ::testing::HasSubstr("not https"));
}

}  // namespace
}  // namespace Engine::Testing
