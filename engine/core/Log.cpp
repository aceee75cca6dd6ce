#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/text/Utf8.h"

namespace Engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The high four bits give the first digit and the low four the second: 0x1B becomes \x1b.
void AppendHexByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// Writes exactly four digits, highest first, so the code point must fit in 16 bits.
void AppendUnicodeEscape(std::string& out, unsigned codePoint) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(codePoint >> shift) & 0xF];
    }
}

// Code points that are valid UTF-8 but must not reach a log line as they are: the C1 controls,
// the line and paragraph separators, and the bidirectional embeddings, overrides and isolates,
// which would let a message reorder the text shown after it.
bool IsInvisibleControl(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029 ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// The escaped form of the character or byte that `text` starts with, in `unit`; returns how many
// bytes of `text` it stands for.
std::size_t EscapedUnit(std::string_view text, std::string& unit) {
    unit.clear();
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte == '\n') {
        unit = "\\n";
    } else if (byte == '\r') {
        unit = "\\r";
    } else if (byte == '\t') {
        unit = "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
        AppendHexByte(unit, byte);
    } else if (byte < 0x80) {
        unit += static_cast<char>(byte);
    } else {
        char32_t codePoint = 0;
        const std::size_t length = Utf8::DecodeFirst(text, codePoint);
        if (length == 0) {
            AppendHexByte(unit, byte);  // not UTF-8: a stray, truncated or overlong byte
            return 1;
        }
        if (IsInvisibleControl(codePoint)) {
            AppendUnicodeEscape(unit, static_cast<unsigned>(codePoint));
        } else {
            unit.assign(text.substr(0, length));
        }
        return length;
    }
    return 1;
}

bool standardErrorEnabled = true;
LogLevel standardErrorLevel = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Notice:
            return "notice";
        default:
            return "info";
    }
}

void WriteToStandardError(const LogEntry& entry) {
    if (!standardErrorEnabled || entry.level < standardErrorLevel) {
        return;
    }
    const char* level = LevelName(entry.level);
    if (entry.context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", level, entry.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", level, entry.message.c_str(), entry.context.c_str());
    }
}

constexpr Log::SinkId kStandardErrorSink = 1;
// Ids count up from 2 and are not reused, so an old id cannot remove a newer sink.
Log::SinkId nextSinkId = kStandardErrorSink + 1;

}  // namespace

std::vector<Log::Registered>& Log::Sinks() {
    // Built on first use with the standard-error sink already in it, so logging works even while
    // other static objects are being constructed.
    static std::vector<Registered> sinks{{kStandardErrorSink, WriteToStandardError}};
    return sinks;
}

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}

void Log::Notice(std::string_view message, std::string_view context) {
    Write(LogLevel::Notice, message, context);
}

void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    const LogEntry entry{level, Escape(message, kMaximumMessageBytes), Escape(context, kMaximumMessageBytes)};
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
    // An id that is not registered removes nothing.
    std::erase_if(sinks, [id](const Registered& r) { return r.id == id; });
}

Log::SinkId Log::StandardErrorSink() {
    return kStandardErrorSink;
}

void Log::SetStandardErrorEnabled(bool enabled) {
    standardErrorEnabled = enabled;
}

void Log::SetStandardErrorLevel(LogLevel lowest) {
    standardErrorLevel = lowest;
}

std::string Log::Escape(std::string_view text, std::size_t maximumBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maximumBytes));
    std::string unit;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = EscapedUnit(text.substr(i), unit);
        if (out.size() + unit.size() > maximumBytes) {
            break;
        }
        out += unit;
        i += length;
    }
    if (i < text.size()) {
        out += " [" + std::to_string(text.size() - i) + " more bytes cut]";
    }
    return out;
}

}  // namespace Engine
