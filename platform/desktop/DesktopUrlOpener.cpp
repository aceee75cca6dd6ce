/*
 * Open filters a URL by its characters and then its scheme, and Spawn starts a child process for
 * one that passes, without waiting for it. The child's process id and URL stay in running_ until
 * ReapEnded has collected its exit status, again without blocking. A failure inside the opener
 * program is thus logged apart from the call that caused it, which is why the URL is kept and
 * given as the log context.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace Desktop {
namespace {

constexpr const char* kLogContext = "URL opener";

bool IsSchemeStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Plain ASCII ranges, here and in the other character helpers, keep the result independent of the
// C locale.
bool IsSchemeChar(char c) {
    return IsSchemeStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 text from 0x80 up are negative and would pass
        // as smaller than 0x20 without this conversion.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapEnded();
}

std::string DesktopUrlOpener::SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    // A scheme needs at least one character before the colon, so "://x" has none, and neither has
    // "/a:b", which starts with a slash. "localhost:80" does yield "localhost", as the text before
    // the colon fits the rule.
    if (colon == std::string_view::npos || colon == 0 || !IsSchemeStart(url.front())) {
        return "";
    }
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        if (!IsSchemeChar(c)) {
            return "";
        }
        scheme += Lower(c);
    }
    return scheme;
}

void DesktopUrlOpener::Open(std::string_view url) {
    // Done before the URL is looked at, so that even a refused URL clears away the children that
    // have ended.
    ReapEnded();
    const std::string text(url);
    if (HasControlCharacters(text)) {
        Engine::Log::Error("URL not opened: it holds control characters: " + text, kLogContext);
        return;
    }
    const std::string scheme = SchemeOf(text);
    if (scheme.empty()) {
        Engine::Log::Error("URL not opened: it has no scheme: " + text, kLogContext);
        return;
    }
    // SchemeOf returns lower case, so these two comparisons also cover "HTTP" and "Https".
    if (scheme != "http" && scheme != "https") {
        Engine::Log::Info("URL not opened: a desktop has no opener for \"" + scheme + "\" links: " + text,
                          kLogContext);
        return;
    }
    Spawn(text);
}

void DesktopUrlOpener::Spawn(const std::string& url) {
    // The argument array takes pointers to non-const characters, hence the local copies. They have
    // to live until posix_spawnp returns, and the null pointer ends the array.
    std::string program = kOpenerProgram;
    std::string argument = url;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t process = 0;
    // The error number is the return value itself; errno is not consulted. The two null arguments
    // ask for no file actions and no special attributes.
    const int error = posix_spawnp(&process, kOpenerProgram, nullptr, nullptr, arguments, environ);
    if (error == ENOENT) {
        Engine::Log::Error(std::string("URL not opened: ") + kOpenerProgram + " was not found on PATH", url);
        return;
    }
    if (error != 0) {
        Engine::Log::Error(std::string("URL not opened: ") + kOpenerProgram + " cannot be started (" +
                               ErrorText(error) + ")",
                           url);
        return;
    }
    Engine::Log::Info(std::string("URL handed to ") + kOpenerProgram + ": " + url, kLogContext);
    // Reached only after a successful start, so each entry stands for a child that still has to be
    // waited for.
    running_.push_back({process, url});
}

std::size_t DesktopUrlOpener::ReapEnded() {
    std::erase_if(running_, [](const Running& opener) {
        int status = 0;
        const pid_t ended = waitpid(opener.process, &status, WNOHANG);
        // With WNOHANG, 0 means that the child is still running, so its entry stays.
        if (ended == 0) {
            return false;
        }
        // `status` holds a result only when waitpid returned this child's id; on -1 the entry goes
        // without a log line.
        if (ended == opener.process && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Engine::Log::Error(std::string(kOpenerProgram) + " could not open the URL (exit status " +
                                   std::to_string(WEXITSTATUS(status)) + ")",
                               opener.url);
        } else if (ended == opener.process && WIFSIGNALED(status)) {
            Engine::Log::Error(
                std::string(kOpenerProgram) + " ended on signal " + std::to_string(WTERMSIG(status)),
                opener.url);
        }
        return true;  // ended, or no longer ours to wait for
    });
    return running_.size();
}

}  // namespace Desktop
