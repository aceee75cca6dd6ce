#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace Desktop {

// Opens URLs on a desktop machine: http and https URLs go to the system's URL opener, the program
// "xdg-open" found on PATH, started directly with the URL as its only argument, so no shell ever
// reads the URL. Other schemes (a store's "market://" links, say) have no opener on a desktop and
// are logged at information level; a URL without a scheme or with control characters is logged
// as an error. So is an opener that cannot be started (xdg-open missing, for one) or that ends
// with a failure, which is seen at the next Open or when the opener goes.
class DesktopUrlOpener final : public Engine::UrlOpener {
public:
    static constexpr const char* kOpenerProgram = "xdg-open";

    DesktopUrlOpener() = default;
    // Reaps the openers that have ended; those still running end on their own.
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    void Open(std::string_view url) override;

    // The URL's scheme in lower case ("https" for "HTTPS://x"); "" when it has none: a scheme is a
    // letter, then letters, digits, "+", "-" or ".", then ":".
    static std::string SchemeOf(std::string_view url);

    // Reaps the openers that have ended, logging those that failed; returns how many still run.
    std::size_t ReapEnded();

private:
    struct Running {
        pid_t process;
        std::string url;
    };

    void Spawn(const std::string& url);

    std::vector<Running> running_;
};

}  // namespace Desktop
