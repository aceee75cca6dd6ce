#include "engine/core/Log.h"

#include <cstdio>
#include <exception>

namespace Engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void AppendUnicodeEscape(std::string& out, unsigned codePoint) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(codePoint >> shift) & 0xF];
    }
}

bool standardErrorEnabled = true;

void WriteToStandardError(const LogEntry& entry) {
    if (!standardErrorEnabled) {
        return;
    }
    const char* level = entry.level == LogLevel::Error ? "error" : "info";
    if (entry.context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", level, entry.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", level, entry.message.c_str(), entry.context.c_str());
    }
}

constexpr Log::SinkId kStandardErrorSink = 1;
Log::SinkId nextSinkId = kStandardErrorSink + 1;

}  // namespace

std::vector<Log::Registered>& Log::Sinks() {
    static std::vector<Registered> sinks{{kStandardErrorSink, WriteToStandardError}};
    return sinks;
}

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}

void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    const LogEntry entry{level, Escape(message), Escape(context)};
    // A sink may add or remove sinks while it runs: walk a copy.
    const std::vector<Registered> sinks = Sinks();
    for (const Registered& registered : sinks) {
        try {
            registered.sink(entry);
        } catch (const std::exception&) {
            // Logging never fails the caller.
        }
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    const SinkId id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const Registered& r) { return r.id == id; });
}

Log::SinkId Log::StandardErrorSink() {
    return kStandardErrorSink;
}

void Log::SetStandardErrorEnabled(bool enabled) {
    standardErrorEnabled = enabled;
}

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHexByte(out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // C1 control characters U+0080 to U+009F.
            AppendUnicodeEscape(out, static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // Line and paragraph separators U+2028 and U+2029.
            AppendUnicodeEscape(out, 0x2000u + static_cast<unsigned char>(text[i + 2]) - 0x80u);
            i += 2;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace Engine
