#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Information lines tell what the program is doing; notices are the lines of what a run did (its
// result, a choice it made for the user); errors include warnings. In this order: a sink that
// shows a level shows the ones after it.
enum class LogLevel { Info, Notice, Error };

// One line of the platform log. The message never holds control characters or bytes that are
// not UTF-8: they are escaped when the entry is made, so text from outside cannot forge further
// lines or garble the log. Message and context are each cut after Log::kMaximumMessageBytes.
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
    static void Notice(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Sinks receive every entry in registration order. The standard-error sink is registered
    // from the start; RemoveSink(StandardErrorSink()) silences it.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static SinkId StandardErrorSink();
    // Turns the standard-error sink off and on again (tests capture the log instead).
    static void SetStandardErrorEnabled(bool enabled);
    // The lowest level the standard-error sink prints (from the start: Info, every line). Other
    // sinks receive every entry whatever this is.
    static void SetStandardErrorLevel(LogLevel lowest);

    // Escaped text of an entry longer than this is cut there (between two characters), and the
    // cut is noted: " [N more bytes cut]", N counted in the text as it was given. A hostile
    // answer logged in full cannot flood the log.
    static constexpr std::size_t kMaximumMessageBytes = 4096;

    // Control characters (C0, DEL, C1, line and paragraph separators, bidirectional overrides)
    // become visible escapes (\n, \r, \t, \xHH, \uHHHH), and so does each byte that is not part
    // of well-formed UTF-8 (\xHH); all other text, UTF-8 included, is kept as it is. With
    // maximumBytes, the escaped text is cut as a log entry is.
    static std::string Escape(std::string_view text, std::size_t maximumBytes = std::string::npos);

private:
    struct Registered {
        SinkId id;
        Sink sink;
    };
    static std::vector<Registered>& Sinks();
};

}  // namespace Engine
