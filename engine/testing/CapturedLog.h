/*
 * Collects log entries in memory: the constructor registers a sink that stores each entry and
 * silences standard error, and the destructor undoes both.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Testing {

// Captures the log for the lifetime of a test instead of printing it.
class CapturedLog {
public:
    CapturedLog() : sink_(Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) {
        Log::SetStandardErrorEnabled(false);
    }
    ~CapturedLog() {
        Log::RemoveSink(sink_);
        Log::SetStandardErrorEnabled(true);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    // Returns copies, so the result outlives a later Clear().
    std::vector<LogEntry> Errors() const {
        std::vector<LogEntry> errors;
        for (const LogEntry& entry : entries_) {
            if (entry.level == LogLevel::Error) {
                errors.push_back(entry);
            }
        }
        return errors;
    }

private:
    // Declared before `sink_`, so it exists by the time the sink is registered.
    std::vector<LogEntry> entries_;
    Log::SinkId sink_;
};

}  // namespace Engine::Testing
