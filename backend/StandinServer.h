#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "EndpointConfig.h"
#include "RequestLog.h"
#include "Scenario.h"

namespace BackendStandin {

// The stand-in for the publisher's backend: an HTTP server on 127.0.0.1 that answers every
// endpoint the game calls from a scenario, checks each request against the game's request
// conventions, injects the scenario's faults and stores every request with its verdict.
//
// Tests drive it through /admin/: GET /admin/requests[?endpoint=NAME&after=ID] lists the stored
// requests, DELETE /admin/requests forgets them, GET and POST /admin/endpoints/NAME read and change
// one endpoint's answer and fault ({"answer": {...}, "fault": {...}}, counting afresh), POST
// /admin/reset restores the scenario.
class StandinServer {
public:
    StandinServer(Scenario scenario, std::string expectedToken, RequestLog& log, std::ostream& journal);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Binds 127.0.0.1 at the port (0: a free one). Returns the port, or -1.
    int Bind(int port);
    // Serves until Stop; from another thread than the one calling Stop.
    void Run();
    void Stop();

    // "http://127.0.0.1:PORT/", the base URL the game is given.
    std::string BaseUrl() const;

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    void HandleAdmin(const httplib::Request& request, httplib::Response& response);
    std::string Identify(const std::string& method, const std::string& path, std::string& methodError) const;
    std::vector<std::string> Check(const std::string& endpoint, const httplib::Request& request,
                                   int& rejectStatus, std::string& tokenVerdict) const;
    void Answer(const std::string& endpoint, const httplib::Request& request, const EndpointConfig& config,
                httplib::Response& response) const;
    void AnswerContent(const std::string& endpoint, const httplib::Request& request,
                       httplib::Response& response) const;
    void InjectFault(const Fault& fault, const std::string& endpoint, const httplib::Request& request,
                     const EndpointConfig& config, httplib::Response& response);
    bool Sleep(int milliseconds);
    std::string Substitute(std::string text, const httplib::Request& request) const;
    void Journal(const RecordedRequest& record);

    httplib::Server server_;
    const Scenario scenario_;
    const std::string expectedToken_;
    RequestLog& log_;
    std::ostream& journal_;
    int port_ = 0;

    std::mutex mutex_;  // guards what follows
    std::map<std::string, EndpointConfig> endpoints_;
    std::map<std::string, int> counts_;
    bool stopping_ = false;
    std::condition_variable stopped_;
};

}  // namespace BackendStandin
