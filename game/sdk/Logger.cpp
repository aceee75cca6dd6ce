/*
 * Builds log lines and passes them to the engine's log. Important and Error differ only in the
 * flag they give Write, which asks the installed provider for the user id on each line, so an id
 * that appears later shows up from then on.
 */
#include "game/sdk/Logger.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Kavora {
namespace {

// A static inside the function is made on first use, so a provider installed while other files'
// globals are being initialised finds it ready.
std::function<std::string()>& KvuidProvider() {
    static std::function<std::string()> provider;
    return provider;
}

}  // namespace

Logger::Context::Context(const Engine::SceneObject* object) {
    if (object != nullptr) {
        text_ = object->Name();
    }
}

Logger::Context::Context(const Engine::Component* component) {
    if (component != nullptr) {
        text_ = component->Object().Name();
    }
}

void Logger::Info(std::string_view, std::string_view, const Context&) {}

void Logger::Warning(std::string_view, std::string_view, const Context&) {}

void Logger::Important(std::string_view message, std::string_view tag, const Context& context) {
    Write(false, message, tag, context);
}

void Logger::Error(std::string_view message, std::string_view tag, const Context& context) {
    Write(true, message, tag, context);
}

void Logger::SetKvuidProvider(std::function<std::string()> provider) {
    KvuidProvider() = std::move(provider);
}

std::function<std::string()> Logger::GetKvuidProvider() {
    return KvuidProvider();
}

std::string Logger::Kvuid() {
    const auto& provider = KvuidProvider();
    // Calling an empty std::function throws, hence the test.
    return provider ? provider() : std::string();
}

void Logger::Write(bool error, std::string_view message, std::string_view tag,
                   const Context& context) noexcept {
    // The provider runs inside this block too. Write is noexcept, so an exception escaping it
    // would end the program.
    try {
        std::string line(tag);
        if (const std::string id = Kvuid(); !id.empty()) {
            line += "[" + id + "]";
        }
        line += message;
        if (error) {
            Engine::Log::Error(line, context.Text());
        } else {
            Engine::Log::Info(line, context.Text());
        }
    } catch (...) {
        // Logging never fails the caller.
    }
}

}  // namespace Kavora
