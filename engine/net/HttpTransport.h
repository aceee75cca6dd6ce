#pragma once

#include <memory>

#include "engine/net/NetFwd.h"

namespace Engine {

// Carries HTTP exchanges for the HttpClient: libcurl on every target (CurlTransport), a direct
// reader for file:// URLs (FileTransport), a scripted one in tests (ScriptedTransport). A
// transport reports into the exchange (Receive, Complete, Fail) only from Start and Poll, on the
// main thread.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Begins carrying the exchange. One that cannot even start fails at once.
    virtual void Start(const std::shared_ptr<HttpExchange>& exchange) = 0;
    // Drops an exchange that has not finished: it gets no further report.
    virtual void Abort(const HttpExchange& exchange) = 0;
    // Advances every transfer; called once per frame.
    virtual void Poll() = 0;
};

}  // namespace Engine
