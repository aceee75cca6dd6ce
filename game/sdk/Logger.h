#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/CoreFwd.h"

namespace Kavora {

// The publisher services' logger. Info and Warning are kept in the code for reading but print
// nothing; Important writes one line at the platform log's information level and Error one at its
// error level. A line is the tag, then "[" + KVUID + "]" when the device has a backend user id,
// then the message, with nothing in between: [Kavora][ab12]Cannot send event when you're offline.
// Logging never fails the caller.
class Logger {
public:
    static constexpr std::string_view kDefaultTag = "[Kavora]";

    // What a line is about, attached to the log entry: an object (its name) or a text.
    class Context {
    public:
        Context() = default;
        Context(std::nullptr_t) {}                       // NOLINT: "no context" reads naturally
        Context(const Engine::SceneObject* object);      // NOLINT: implicit, like the text forms
        Context(const Engine::Component* component);     // NOLINT: the name of its object
        Context(std::string_view text) : text_(text) {}  // NOLINT
        Context(const char* text) : text_(text != nullptr ? text : "") {}  // NOLINT
        Context(const std::string& text) : text_(text) {}                  // NOLINT

        const std::string& Text() const { return text_; }

    private:
        std::string text_;
    };

    static void Info(std::string_view message, std::string_view tag = kDefaultTag,
                     const Context& context = {});
    static void Warning(std::string_view message, std::string_view tag = kDefaultTag,
                        const Context& context = {});
    static void Important(std::string_view message, std::string_view tag = kDefaultTag,
                          const Context& context = {});
    static void Error(std::string_view message, std::string_view tag = kDefaultTag,
                      const Context& context = {});

    // Where the backend user id comes from (the device identity plugs itself in); an empty
    // provider, the default, means no id.
    static void SetKvuidProvider(std::function<std::string()> provider);
    // The provider in use (DeviceInfo's from the start of the program), so it can be put back.
    static std::function<std::string()> GetKvuidProvider();

private:
    static void Write(bool error, std::string_view message, std::string_view tag,
                      const Context& context) noexcept;
    static std::string Kvuid();
};

}  // namespace Kavora
