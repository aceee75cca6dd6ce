// backend-standin: the publisher's backend, played by a local HTTP server on 127.0.0.1 for local
// play and tests. See docs/backend.md.

#include <pthread.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <thread>

#include "RequestLog.h"
#include "Scenario.h"
#include "StandinServer.h"

int main(int argc, char** argv) {
    CLI::App app{"Stand-in for the publisher's backend, serving on 127.0.0.1"};
    int port = 0;
    std::string scenarioFile = "backend/scenarios/default.json";
    std::string database = ":memory:";
    std::string token;
    app.add_option("--port", port, "Port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--scenario", scenarioFile, "Scenario file (JSON)");
    app.add_option("--db", database, "SQLite file that keeps the received requests (default: in memory)");
    app.add_option("--token", token, "Expected Kavora-Token value (default: the scenario's)");
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by one waiting thread; a peer closing its connection is no signal at all.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, SIG_DFL);  // a shell may start a background job with them ignored
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        BackendStandin::Scenario scenario = BackendStandin::Scenario::Load(scenarioFile);
        const std::string expected = token.empty() ? scenario.token : token;
        if (expected.empty()) {
            std::cerr
                << "backend-standin: no expected token; set \"token\" in the scenario or pass --token\n";
            return 2;
        }
        BackendStandin::RequestLog log(database);
        BackendStandin::StandinServer server(std::move(scenario), expected, log, std::cerr);
        const int bound = server.Bind(port);
        if (bound < 0) {
            std::cerr << "backend-standin: cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        std::cout << "listening on 127.0.0.1:" << bound << std::endl;

        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        server.Run();
        pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when the server ended first
        waiter.join();
    } catch (const std::exception& e) {
        std::cerr << "backend-standin: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
