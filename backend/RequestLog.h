#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace BackendStandin {

// One request as the stand-in received and judged it. The token itself is never kept: `token`
// says "valid", "wrong" or "absent".
struct RecordedRequest {
    std::int64_t id = 0;
    std::string time;  // UTC, ISO 8601 with milliseconds
    std::string method;
    std::string path;  // with the query
    std::string endpoint;
    std::string contentType;
    std::string token;
    std::string body;
    int status = 0;       // what was answered; 0 when the connection was dropped
    std::string fault;    // the injected fault, "" when none
    std::string verdict;  // "ok" or the violations found
};

// The table of received requests, in SQLite (a file, or ":memory:"). Safe to use from the
// server's handler threads.
class RequestLog {
public:
    explicit RequestLog(const std::string& file);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Stores the request and returns its id.
    std::int64_t Add(const RecordedRequest& request);
    // Requests with an id above `afterId`, oldest first; only those of `endpoint` unless empty.
    std::vector<RecordedRequest> Query(std::string_view endpoint, std::int64_t afterId) const;
    void Clear();

private:
    void Execute(const char* sql) const;

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace BackendStandin
