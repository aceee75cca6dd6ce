#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/platform/PushClient.h"

namespace Desktop {

// The push-messaging client of a desktop machine standing in for a phone's. Files in the
// persistent data folder stand in for the messaging service:
// - "push-token": the device's push token, a random UUID made the first time and kept there
//   (written to a temporary file, then renamed); a damaged one is replaced and logged. Should it
//   not be kept, the token is logged as such and serves this run only.
// - "push-inbox/": each file dropped there is one message, delivered once and removed, in the
//   order of the file names. A file that holds a JSON object whose "title" and "body", where
//   present, are strings is that notification (an object with neither is a data-only message,
//   without a notification part); any other text is the body of a notification without a title,
//   as it is but for one final line break (so the empty file is the body ""). Names that begin
//   with "." or end in ".tmp" are skipped, so a writer can write a file there and rename it when
//   complete. A file larger than 64 KiB, or one of JSON nested deeper than 64 arrays and
//   objects, is removed undelivered, with an error line.
//
// Threads: the first dependency check starts the client's worker thread. It notices the first
// token handler and raises the token `tokenDelay` later, once per run, to the handlers subscribed
// then; while message handlers are subscribed it looks at the inbox every `inboxInterval` (files
// dropped before wait there). Each dependency check answers on a thread of its own. Every handler
// runs on those threads; what the client has to log is posted to the main-thread queue, as is a
// handler's exception.
class DesktopPushClient final : public Engine::PushClient {
public:
    static constexpr std::string_view kTokenFileName = "push-token";
    static constexpr std::string_view kInboxFolderName = "push-inbox";
    static constexpr std::uintmax_t kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxMessageDepth = 64;

    struct Options {
        std::chrono::milliseconds tokenDelay;
        std::chrono::milliseconds inboxInterval;
        // What every dependency check answers.
        DependencyStatus dependencyStatus;
    };
    // A token 300 ms after the first token handler, the inbox looked at every 100 ms, available.
    static Options DefaultOptions();

    // The token and the inbox live in the data folder; the queue receives what the worker threads
    // log and outlives the client.
    DesktopPushClient(Engine::MainThreadQueue& mainThread, std::filesystem::path dataFolder);
    DesktopPushClient(Engine::MainThreadQueue& mainThread, std::filesystem::path dataFolder, Options options);
    // Stops the worker and waits for every thread of the client.
    ~DesktopPushClient() override;
    DesktopPushClient(const DesktopPushClient&) = delete;
    DesktopPushClient& operator=(const DesktopPushClient&) = delete;

    // Main thread.
    void CheckDependencies(DependencyHandler handler) override;

    // The message a file of the inbox holds (the rules above); none, with the reason in `error`,
    // for JSON nested too deeply.
    static std::optional<Engine::PushMessage> MessageFromText(std::string_view text, std::string& error);

private:
    // What the worker remembers of the inbox's files, by name.
    struct Inbox {
        std::set<std::string> unremoved;   // delivered, but could not be removed
        std::set<std::string> unreadable;  // reported as not readable
    };

    // The worker thread's loop and its steps.
    void Work(const std::stop_token& stop);
    void DeliverToken();
    void DeliverInbox(Inbox& inbox);
    void DeliverFile(const std::filesystem::path& file, Inbox& inbox);
    std::string KeptToken() const;

    // Any thread: an error line at the next frame.
    void PostError(std::string message, std::string context) const;

    Engine::MainThreadQueue* mainThread_;
    const std::filesystem::path dataFolder_;
    const Options options_;
    // Made on the main thread with the client, kept when no token is yet.
    const std::string newToken_;
    // Main thread only.
    std::vector<std::jthread> checks_;
    // Last, so that it stops before the rest goes.
    std::jthread worker_;
};

}  // namespace Desktop
