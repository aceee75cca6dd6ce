#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

// One line of the platform log. The message never holds control characters: they are escaped
// when the entry is made, so text from outside cannot forge further lines.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // optional: what the line is about (an object's name, a file...)
};

// The platform log: one line per entry at the information or error level, delivered to every
// registered sink. Main thread only, like the rest of the engine.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Info(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Sinks receive every entry in registration order. The standard-error sink is registered
    // from the start; RemoveSink(StandardErrorSink()) silences it.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static SinkId StandardErrorSink();
    // Turns the standard-error sink off and on again (tests capture the log instead).
    static void SetStandardErrorEnabled(bool enabled);

    // Control characters (C0, DEL, C1, line and paragraph separators) become visible escapes
    // (\n, \r, \t, \xHH, \uHHHH); all other text, UTF-8 included, is kept as it is.
    static std::string Escape(std::string_view text);

private:
    struct Registered {
        SinkId id;
        Sink sink;
    };
    static std::vector<Registered>& Sinks();
};

}  // namespace Engine
