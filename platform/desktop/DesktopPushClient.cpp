/*
 * Plays a push service from files in the data folder: a kept token and an inbox whose files become
 * messages. The first CheckDependencies starts the worker, and nothing is delivered before that.
 * The worker waits for token and message handlers to be registered, then raises the events on its
 * own thread, while dependency handlers get a thread each. Errors on these threads go through
 * PostError, since the log belongs to the main thread.
 */
#include "platform/desktop/DesktopPushClient.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/tasks/MainThreadQueue.h"
#include "engine/core/text/JsonNesting.h"
#include "engine/crypto/Uuid.h"
#include "platform/desktop/DesktopFiles.h"

namespace Desktop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLogContext = "desktop push client";
// How often the worker wakes to look at its stop request, the token and the inbox.
constexpr std::chrono::milliseconds kTick{10};

// Lets a sender write under a name such as "a.json.tmp" and rename it to "a.json" when complete,
// so that a half-written message is not picked up.
bool Skipped(const std::string& name) {
    return name.empty() || name.front() == '.' || name.ends_with(".tmp");
}

// Removes one line break at most: "hi\n\n" becomes "hi\n". "\r\n" is tested first, or its "\r"
// would be left behind.
std::string WithoutFinalLineBreak(std::string_view text) {
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Sleeps until the time or a stop request, whichever comes first.
void SleepUntil(Clock::time_point until, const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        const Clock::time_point now = Clock::now();
        if (now >= until) {
            return;
        }
        // Sleeps in slices so that a stop request is noticed after about one tick: 25 ms are slept
        // as 10, 10 and 5.
        std::this_thread::sleep_for(std::min<Clock::duration>(until - now, kTick));
    }
}

}  // namespace

DesktopPushClient::Options DesktopPushClient::DefaultOptions() {
    return {std::chrono::milliseconds(300), std::chrono::milliseconds(100), DependencyStatus::Available};
}

DesktopPushClient::DesktopPushClient(Engine::MainThreadQueue& mainThread, std::filesystem::path dataFolder)
    : DesktopPushClient(mainThread, std::move(dataFolder), DefaultOptions()) {}

// A spare token is made for each client, even when a kept one exists; KeptToken falls back on it
// when the file gives none.
DesktopPushClient::DesktopPushClient(Engine::MainThreadQueue& mainThread, std::filesystem::path dataFolder,
                                     Options options)
    : mainThread_(&mainThread),
      dataFolder_(std::move(dataFolder)),
      options_(options),
      newToken_(Engine::Uuid::NewV4()) {}

DesktopPushClient::~DesktopPushClient() {
    if (worker_.joinable()) {
        // Both kinds of thread use this object, so they must end before its members go. A
        // dependency handler gets no stop request, so one that does not return holds up the
        // destructor.
        worker_.request_stop();
        worker_.join();
    }
    checks_.clear();  // each joins its thread
}

void DesktopPushClient::CheckDependencies(DependencyHandler handler) {
    try {
        // Later calls share the one worker, but each adds a check thread that is kept until the
        // destructor.
        if (!worker_.joinable()) {
            worker_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
        }
        checks_.emplace_back([this, handler = std::move(handler)] {
            // An exception leaving a thread's function would end the program, so everything is
            // caught inside it.
            try {
                if (handler) {
                    handler(options_.dependencyStatus);
                }
            } catch (const std::exception& error) {
                PostError(std::string("A push dependency-check handler failed: ") + error.what(),
                          kLogContext);
            } catch (...) {
                PostError("A push dependency-check handler failed with an unknown error", kLogContext);
            }
        });
    } catch (const std::system_error& error) {
        // Logged directly, without PostError: this runs on the caller's thread, which must
        // therefore be the main one.
        Engine::Log::Error(std::string("The push client cannot start: no thread for it: ") + error.what(),
                           kLogContext);
    }
}

std::optional<Engine::PushMessage> DesktopPushClient::MessageFromText(std::string_view text,
                                                                      std::string& error) {
    bool tooDeep = false;
    // The last argument turns exceptions off: text that is not JSON gives a discarded value and is
    // treated as a plain message below.
    const nlohmann::json json = nlohmann::json::parse(
        text, Engine::JsonNesting::Limit<nlohmann::json>(kMaxMessageDepth, tooDeep), false);
    // Only well-formed JSON is refused for its depth; text that fails to parse stays a plain
    // message however many brackets it holds.
    if (tooDeep && !json.is_discarded()) {
        error = "its JSON nests deeper than " + std::to_string(kMaxMessageDepth) + " levels";
        return std::nullopt;
    }
    if (json.is_object()) {
        const auto title = json.find("title");
        const auto body = json.find("body");
        const bool hasTitle = title != json.end();
        const bool hasBody = body != json.end();
        // Each key may be absent but must be a string when present. {"title":"Hi"} gives the title
        // "Hi" with an empty body, {} a message without a notification, and {"title":5} falls
        // through to become the body as it stands.
        if ((!hasTitle || title->is_string()) && (!hasBody || body->is_string())) {
            if (!hasTitle && !hasBody) {
                return Engine::PushMessage{};
            }
            return Engine::PushMessage{Engine::PushNotification{hasTitle ? title->get<std::string>() : "",
                                                                hasBody ? body->get<std::string>() : ""}};
        }
    }
    return Engine::PushMessage{Engine::PushNotification{"", WithoutFinalLineBreak(text)}};
}

void DesktopPushClient::Work(const std::stop_token& stop) {
    std::optional<Clock::time_point> tokenDue;
    bool tokenSent = false;
    Clock::time_point nextInboxLook = Clock::now();
    Inbox inbox;
    while (!stop.stop_requested()) {
        const Clock::time_point now = Clock::now();
        // The delay runs from the moment a handler is first seen, not from the start of the
        // thread. The token is raised once per client, so a handler added after that does not get
        // it.
        if (!tokenSent && !tokenDue && TokenHandlerCount() > 0) {
            tokenDue = now + options_.tokenDelay;
        }
        if (tokenDue && now >= *tokenDue) {
            DeliverToken();
            tokenDue.reset();
            tokenSent = true;
        }
        // Files are left alone until a message handler exists, because delivery removes them. The
        // next look is timed from the end of this one, so slow handlers do not cause looks back to
        // back.
        if (MessageHandlerCount() > 0 && now >= nextInboxLook) {
            DeliverInbox(inbox);
            nextInboxLook = Clock::now() + options_.inboxInterval;
        }
        // Wakes after a tick, or earlier for the token: one due in 4 ms shortens the sleep to 4
        // ms.
        SleepUntil(std::min(now + kTick, tokenDue.value_or(Clock::time_point::max())), stop);
    }
}

void DesktopPushClient::DeliverToken() {
    const std::string token = KeptToken();
    try {
        RaiseTokenReceived(token);
    } catch (const std::exception& error) {
        PostError(std::string("A push token handler failed: ") + error.what(), kLogContext);
    } catch (...) {
        PostError("A push token handler failed with an unknown error", kLogContext);
    }
}

std::string DesktopPushClient::KeptToken() const {
    const std::filesystem::path file = dataFolder_ / kTokenFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        const std::string kept = DesktopFiles::FirstLine(file);
        if (Engine::Uuid::IsWellFormed(kept)) {
            return kept;
        }
        PostError("The kept push token is damaged; a new one replaces it", file.string());
    }
    std::string reason;
    std::filesystem::create_directories(dataFolder_, error);
    // The error is tested, not the return value, which is false as well when the folder already
    // exists.
    if (error) {
        reason = "the data folder cannot be made: " + error.message();
    }
    // When the folder failed, the write is not tried, so `reason` still names the first cause.
    if (!reason.empty() || !DesktopFiles::WriteWhole(file, newToken_ + "\n", reason)) {
        PostError("The new push token is not kept (" + reason + "); it serves this run only", kLogContext);
    }
    return newToken_;
}

void DesktopPushClient::DeliverInbox(Inbox& inbox) {
    const std::filesystem::path folder = dataFolder_ / kInboxFolderName;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        // Made for the messages to come; nothing waits there yet.
        std::filesystem::create_directories(folder, error);
        return;
    }
    std::vector<std::filesystem::path> files;
    std::set<std::string> present;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Noted before the filter, so that skipped and unremoved files also count as present and
        // are not forgotten below.
        present.insert(name);
        std::error_code typeError;
        if (!Skipped(name) && !inbox.unremoved.contains(name) && entry->is_regular_file(typeError)) {
            files.push_back(entry->path());
        }
    }
    // What is remembered of a file holds for as long as it is there.
    const auto gone = [&](const std::string& name) { return !present.contains(name); };
    std::erase_if(inbox.unremoved, gone);
    std::erase_if(inbox.unreadable, gone);
    // Directory order is unspecified, so sorting gives a steady delivery order. Names compare as
    // text: "10.json" comes before "9.json".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        DeliverFile(file, inbox);
    }
}

void DesktopPushClient::DeliverFile(const std::filesystem::path& file, Inbox& inbox) {
    std::string text;
    std::string reason;
    bool tooLarge = false;
    const bool read = DesktopFiles::ReadAll(file, kMaxMessageBytes, text, reason, tooLarge);
    // A file that is too large goes on to be removed; one that cannot be read stays in the inbox.
    if (!read && !tooLarge) {
        // Tried again next time (it may have gone meanwhile); said once.
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored) &&
            inbox.unreadable.insert(file.filename().string()).second) {
            PostError("A push message file cannot be read (" + reason + ")", file.string());
        }
        return;
    }
    std::error_code error;
    // Removed before the handlers run, so that a handler that throws does not get the same message
    // again at the next look.
    std::filesystem::remove(file, error);
    if (error) {
        // The message is still delivered this once. The remembered name keeps the file out of
        // later looks until a look finds it gone.
        inbox.unremoved.insert(file.filename().string());
        PostError(
            "A push message file cannot be removed (" + error.message() + "); it is not delivered again",
            file.string());
    }
    if (tooLarge) {
        PostError("A push message file is dropped undelivered: " + reason, file.string());
        return;
    }
    std::string refused;
    const std::optional<Engine::PushMessage> message = MessageFromText(text, refused);
    if (!message) {
        PostError("A push message file is dropped undelivered: " + refused, file.string());
        return;
    }
    try {
        RaiseMessageReceived(*message);
    } catch (const std::exception& failure) {
        PostError(std::string("A push message handler failed: ") + failure.what(), kLogContext);
    } catch (...) {
        PostError("A push message handler failed with an unknown error", kLogContext);
    }
}

// The task owns both strings and does not hold the client, so the line can still be written after
// the client is gone.
void DesktopPushClient::PostError(std::string message, std::string context) const {
    mainThread_->Post([message = std::move(message), context = std::move(context)] {
        Engine::Log::Error(message, context);
    });
}

}  // namespace Desktop
