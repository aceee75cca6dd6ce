// Push messages against arbitrary text: a file of the desktop push inbox, as the push client reads
// it into a message. A file is refused only when it holds JSON nested too deeply; text that is
// not JSON is a notification of the text itself.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/desktop/DesktopPushClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Fuzz::Require;
    const std::string_view text = Fuzz::TextOf(data, size);
    std::string error;
    const std::optional<Engine::PushMessage> message =
        Desktop::DesktopPushClient::MessageFromText(text, error);
    if (!message) {
        Require(!error.empty(), "a refused message says why");
        return 0;
    }
    if (!nlohmann::json::accept(text)) {
        Require(message->notification && message->notification->title.empty(),
                "a plain message is a notification");
        const std::string& body = message->notification->body;
        Require(text.starts_with(body) && text.size() - body.size() <= 2, "a plain message is its text");
    }
    return 0;
}
