/*
 * Runs the desktop push client against real threads and a real folder: it checks its dependencies,
 * delivers a kept token after a delay and turns files in an inbox folder into messages. Its
 * callbacks come on other threads and post what they got to the main-thread queue, so the tests
 * step a world until the results arrive. Waiting is by condition with a time limit, not by fixed
 * frame counts. The last tests call the text parser directly, without threads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/Uuid.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopPushClient.h"

namespace Desktop {
namespace {

using namespace std::chrono_literals;
using Engine::PushMessage;
using Status = Engine::PushClient::DependencyStatus;

// Short, so that the tests run fast, yet long enough for the token's delay to be measured.
constexpr auto kTokenDelay = 50ms;
constexpr auto kInboxInterval = 10ms;
// Long enough for a loaded machine; the waits end as soon as what they wait for has happened.
constexpr auto kPatience = 10s;

DesktopPushClient::Options FastOptions(Status status = Status::Available) {
    // Filled by position: token delay, inbox interval, dependency status.
    return {kTokenDelay, kInboxInterval, status};
}

// Runs frames (so that what the client's threads handed over reaches the main thread) until the
// condition holds or the patience runs out.
bool StepUntil(Engine::Testing::TestWorld& test, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the time, so a result that is already there counts even when
    // the patience has run out.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        test.Step();
        // Yields the processor so that the client's threads can get on; the world's own clock does
        // not depend on this sleep.
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What reached the main thread from the client, with the threads it came on; only the main
// thread touches it, through the main-thread queue, as the game does.
struct Received {
    std::vector<Status> statuses;
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
    // Holds the threads of both the status and the token callbacks, in order of arrival; message
    // callbacks are not noted here.
    std::vector<std::thread::id> threads;
    // Taken inside the token callback, not when the main thread gets to it, so the frames in
    // between do not count as delay.
    std::chrono::steady_clock::time_point tokenAt;
};

// Starts the client as the game does: check, then subscribe from the check's answer.
void Start(DesktopPushClient& push, Engine::MainThreadQueue& mainThread, Received& received) {
    push.CheckDependencies([&push, &mainThread, &received](Status status) {
        // Read here and not in the posted task, which runs on the main thread and would record
        // that one instead.
        const auto thread = std::this_thread::get_id();
        mainThread.Post([&received, status, thread] {
            received.statuses.push_back(status);
            received.threads.push_back(thread);
        });
        // Both subscriptions are made from inside the answer, on the thread that brings it. They
        // are made whatever the status is.
        push.SubscribeTokenReceived([&mainThread, &received](const std::string& token) {
            const auto at = std::chrono::steady_clock::now();
            const auto tokenThread = std::this_thread::get_id();
            mainThread.Post([&received, token, at, tokenThread] {
                received.tokens.push_back(token);
                received.threads.push_back(tokenThread);
                received.tokenAt = at;
            });
        });
        push.SubscribeMessageReceived([&mainThread, &received](const PushMessage& message) {
            // The message is copied into the task, because the reference is good only during the
            // callback, while the task runs in a later frame.
            mainThread.Post([&received, message] { received.messages.push_back(message); });
        });
    });
}

std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// One world on the folder: the token its client delivers.
std::string TokenIn(const std::filesystem::path& folder) {
    // A new world and client for each call, so the token can be carried over by the folder alone.
    Engine::Testing::TestWorld test;
    test.GetWorld().Folders().SetPersistent(folder);
    DesktopPushClient push(test.GetWorld().MainThread(), folder, FastOptions());
    Received received;
    const auto started = std::chrono::steady_clock::now();
    Start(push, test.GetWorld().MainThread(), received);
    EXPECT_TRUE(StepUntil(test, [&] { return !received.tokens.empty(); }));
    // The start is noted before the client is asked for anything, so the measured time cannot come
    // out shorter than the real delay.
    EXPECT_GE(received.tokenAt - started, kTokenDelay);
    EXPECT_EQ(received.statuses, std::vector<Status>{Status::Available});
    for (const auto thread : received.threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(test.Errors().empty());
    // The EXPECT above does not end the function on failure, so front() needs this guard against
    // an empty list.
    return received.tokens.empty() ? "" : received.tokens.front();
}

TEST(DesktopPushClientTest, TheTokenIsMadeOnceKeptAndDeliveredLateOnAWorker) {
    Engine::Testing::TemporaryFolder folder;
    const auto data = folder / "data";  // made when the token is first kept
    const std::string first = TokenIn(data);
    EXPECT_TRUE(Engine::Uuid::IsWellFormed(first)) << first;
    EXPECT_EQ(FirstLineOf(data / DesktopPushClient::kTokenFileName), first);
    EXPECT_FALSE(std::filesystem::exists(data / "push-token.tmp"));

    EXPECT_EQ(TokenIn(data), first);
    EXPECT_NE(TokenIn(folder / "elsewhere"), first);
}

TEST(DesktopPushClientTest, ADamagedTokenIsReplacedAndLogged) {
    Engine::Testing::TestWorld test;
    const auto file = test.DataFolder() / DesktopPushClient::kTokenFileName;
    std::ofstream(file) << "half-a-tok";
    DesktopPushClient push(test.GetWorld().MainThread(), test.DataFolder(), FastOptions());
    Received received;
    Start(push, test.GetWorld().MainThread(), received);
    ASSERT_TRUE(StepUntil(test, [&] { return !received.tokens.empty(); }));
    EXPECT_TRUE(Engine::Uuid::IsWellFormed(received.tokens[0]));
    // What was delivered must be what was kept, or the next run would come up with a different
    // token.
    EXPECT_EQ(FirstLineOf(file), received.tokens[0]);
    EXPECT_TRUE(test.Logged("The kept push token is damaged"));
}

TEST(DesktopPushClientTest, TheDependencyCheckAnswersTheConfiguredStatusOnAWorker) {
    Engine::Testing::TestWorld test;
    DesktopPushClient push(test.GetWorld().MainThread(), test.DataFolder(), FastOptions(Status::Missing));
    Received received;
    Start(push, test.GetWorld().MainThread(), received);
    EXPECT_TRUE(received.statuses.empty());  // never inside the call
    ASSERT_TRUE(StepUntil(test, [&] { return !received.statuses.empty(); }));
    EXPECT_EQ(received.statuses[0], Status::Missing);
    EXPECT_NE(received.threads[0], std::this_thread::get_id());
}

// Fixture for the inbox: a client that is made but not yet started. Tests drop their files first
// and call Start afterwards, so the files are waiting when the client begins to read.
class DesktopPushInboxTest : public ::testing::Test {
protected:
    DesktopPushInboxTest() : push(test.GetWorld().MainThread(), test.DataFolder(), FastOptions()) {}

    std::filesystem::path Inbox() const { return test.DataFolder() / DesktopPushClient::kInboxFolderName; }

    void Drop(const std::string& name, const std::string& text) {
        // Does nothing when the folder already exists, so it can run for each file. The client has
        // not been started at this point and the folder may not be there.
        std::filesystem::create_directories(Inbox());
        // Binary mode keeps line endings as given, which matters where the tests compare text to
        // the byte.
        std::ofstream(Inbox() / name, std::ios::binary) << text;
    }

    bool WaitForMessages(std::size_t count) {
        // Waits for at least this many; a test that must rule out extra messages checks the exact
        // size itself.
        return StepUntil(test, [&] { return received.messages.size() >= count; });
    }

    // nullopt means the message has no notification part, which is different from a notification
    // with an empty body.
    static std::optional<std::string> BodyOf(const PushMessage& message) {
        return message.notification ? std::optional(message.notification->body) : std::nullopt;
    }

    // The client is built from this world's queue and folder, so the world has to be declared
    // first; it is then also destroyed last.
    Engine::Testing::TestWorld test;
    DesktopPushClient push;
    Received received;
};

TEST_F(DesktopPushInboxTest, EachFileIsDeliveredOnceInNameOrderAndRemoved) {
    Drop("1-plain", "Your lives are full\n");
    Drop("2-empty", "");
    Drop("3-json", R"({"title":"Daily gift","body":"Come back for 50 coins"})");
    // A JSON object with neither title nor body becomes a data-only message, without a
    // notification.
    Drop("4-data", R"({"campaign":"x"})");
    // Names ending in ".tmp" and names starting with a dot are passed over and left in place, so
    // four of these six files are delivered.
    Drop("5-writing.tmp", "not yet");
    Drop(".hidden", "skipped");
    Start(push, test.GetWorld().MainThread(), received);
    ASSERT_TRUE(WaitForMessages(4));

    const auto& messages = received.messages;
    // The line break that ended the file is not part of the body.
    EXPECT_EQ(BodyOf(messages[0]), "Your lives are full");
    EXPECT_EQ(messages[0].notification->title, "");
    EXPECT_EQ(BodyOf(messages[1]), "");
    EXPECT_EQ(BodyOf(messages[2]), "Come back for 50 coins");
    EXPECT_EQ(messages[2].notification->title, "Daily gift");
    EXPECT_EQ(BodyOf(messages[3]), std::nullopt);
    for (const char* name : {"1-plain", "2-empty", "3-json", "4-data"}) {
        EXPECT_FALSE(std::filesystem::exists(Inbox() / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(Inbox() / "5-writing.tmp"));
    EXPECT_TRUE(std::filesystem::exists(Inbox() / ".hidden"));

    // A file renamed into place once written is the next message; nothing came twice.
    std::filesystem::rename(Inbox() / "5-writing.tmp", Inbox() / "5-written");
    ASSERT_TRUE(WaitForMessages(5));
    // Five inbox intervals give the client time to look again, and the step brings over anything
    // it found. A repeated delivery would push the count above 5.
    std::this_thread::sleep_for(kInboxInterval * 5);
    test.Step();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(BodyOf(messages[4]), "not yet");
    EXPECT_TRUE(test.Errors().empty());
}

// Deeper than the limit, but well inside the size limit.
std::string NestedJson(int depth) {
    // The outer object is a level too, so depth 3 gives "data":[[[]]] and 4 levels in all. Depth
    // 30000 makes 60000 brackets and a few more characters, still below the size limit.
    return R"({"title":"T","body":"B","data":)" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

TEST_F(DesktopPushInboxTest, AnOversizedOrDeeplyNestedFileIsRemovedUndeliveredAndLogged) {
    // One byte over the limit, hence the 65537 in the expected log line.
    Drop("1-huge", std::string(DesktopPushClient::kMaxMessageBytes + 1, 'x'));
    Drop("2-deep", NestedJson(30000));
    // Sorts after the two refused files, so its arrival shows that they do not hold up the rest of
    // the inbox.
    Drop("3-fine", "fine");
    Start(push, test.GetWorld().MainThread(), received);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(BodyOf(received.messages[0]), "fine");
    // The refusals are reported to the main thread too, so frames are run until both have arrived.
    ASSERT_TRUE(StepUntil(test, [&] { return test.Errors().size() >= 2; }));
    EXPECT_TRUE(test.Logged("A push message file is dropped undelivered: it holds 65537 bytes"));
    EXPECT_TRUE(
        test.Logged("A push message file is dropped undelivered: its JSON nests deeper than 64 levels"));
    EXPECT_EQ(received.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Inbox() / "1-huge"));
    EXPECT_FALSE(std::filesystem::exists(Inbox() / "2-deep"));
}

TEST_F(DesktopPushInboxTest, AHandlerThatThrowsIsReportedOnTheMainThread) {
    // An exception that left a thread's function would end the whole program. The client has to
    // catch it and pass its text on, which the log then shows after the prefix.
    push.SubscribeMessageReceived([](const PushMessage&) { throw std::runtime_error("listener broke"); });
    Drop("1", "boom");
    Start(push, test.GetWorld().MainThread(), received);
    ASSERT_TRUE(
        StepUntil(test, [&] { return test.Logged("A push message handler failed: listener broke"); }));
}

TEST(DesktopPushMessageTest, AFilesTextIsANotificationOrADataOnlyMessage) {
    const struct {
        // The table fixes how text is read. One final line ending, "\r\n" or "\n", is cut, so
        // "two\n\n" keeps its first break. A JSON object gives title and body, with an absent one
        // left empty. If either is there but is not a string, as in {"body":3}, the whole text
        // becomes the body, as does JSON that is cut short or is not an object.
        const char* text;
        std::optional<std::string> title;  // nullopt: no notification part
        // Not compared when the title is nullopt, as there is no notification to hold it.
        std::string body;
    } cases[] = {
        {"plain", "", "plain"},
        {"line\r\n", "", "line"},
        {"two\n\n", "", "two\n"},
        {"", "", ""},
        {R"({"body":"only a body"})", "", "only a body"},
        {R"(  {"title":"only a title"} )", "only a title", ""},
        {R"({"title":"T","body":"B","extra":[1]})", "T", "B"},
        {R"({})", std::nullopt, ""},
        {R"({"body":3})", "", R"({"body":3})"},
        {R"({"title":null,"body":"b"})", "", R"({"title":null,"body":"b"})"},
        {R"(["body"])", "", R"(["body"])"},
        {R"({"body":"cut)", "", R"({"body":"cut)"},
        {"\"a JSON string\"", "", "\"a JSON string\""},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<PushMessage> message = DesktopPushClient::MessageFromText(c.text, error);
        ASSERT_TRUE(message.has_value()) << c.text << ": " << error;
        // An ASSERT, because the comparisons below read through the notification.
        ASSERT_EQ(message->notification.has_value(), c.title.has_value()) << c.text;
        if (c.title) {
            EXPECT_EQ(message->notification->title, *c.title) << c.text;
            EXPECT_EQ(message->notification->body, c.body) << c.text;
        }
    }
}

TEST(DesktopPushMessageTest, JsonNestedPastTheLimitIsRefusedAndTextThatIsNotJsonIsNot) {
    const int limit = DesktopPushClient::kMaxMessageDepth;
    std::string error;
    // 63 arrays inside the object make 64 levels, the deepest that is accepted. The loop below
    // starts with one array more, 65 levels.
    const auto atLimit = DesktopPushClient::MessageFromText(NestedJson(limit - 1), error);
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->notification->body, "B");
    for (const int depth : {limit, 30000}) {
        EXPECT_FALSE(DesktopPushClient::MessageFromText(NestedJson(depth), error).has_value()) << depth;
        // A refusal is an empty result with the reason in the error text; the inbox test above
        // finds the same words in the log.
        EXPECT_EQ(error, "its JSON nests deeper than 64 levels");
    }
    // Brackets that never close are no JSON: a plain text, however deep they go.
    const std::string unclosed(30000, '[');
    // The depth limit must not refuse this text: the whole string has to come back unchanged as
    // the body.
    EXPECT_EQ(DesktopPushClient::MessageFromText(unclosed, error)->notification->body, unclosed);
}

}  // namespace
}  // namespace Desktop
