#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace BackendStandin::Testing {

// backend-standin started on a free port of 127.0.0.1 with the default scenario (or the one
// given), the given token and its own database, stopped (SIGTERM) at the end; it also ends if the
// test process dies first. Integration suites are built with PP_BACKEND_STANDIN and
// PP_BACKEND_SCENARIOS. With `checkExitStatus`, a stand-in that does not exit cleanly on SIGTERM
// fails the test.
class StandinProcess {
public:
    StandinProcess(const std::filesystem::path& database, const std::string& token,
                   bool checkExitStatus = false, const std::filesystem::path& scenario = {})
        : checkExitStatus_(checkExitStatus) {
        std::vector<std::string> args = {
            PP_BACKEND_STANDIN,
            "--port",
            "0",
            "--scenario",
            scenario.empty() ? std::string(PP_BACKEND_SCENARIOS) + "/default.json" : scenario.string(),
            "--db",
            database.string(),
            "--token",
            token};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
        port_ = ReadPort();
    }
    ~StandinProcess() {
        using namespace std::chrono_literals;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int i = 0; i < 500 && !ended; ++i) {
                ended = waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) {
                    std::this_thread::sleep_for(10ms);
                }
            }
            if (!ended) {
                ADD_FAILURE() << "backend-standin did not stop on SIGTERM";
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            } else if (checkExitStatus_) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
            }
        }
        if (out_ >= 0) {
            close(out_);
        }
    }
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    int Port() const { return port_; }
    // What the stand-in printed first: "listening on 127.0.0.1:PORT".
    const std::string& FirstLine() const { return firstLine_; }
    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // The first line on standard output names the address; it must come within ten seconds.
    int ReadPort() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string& line = firstLine_;
        char c = 0;
        while (line.size() < 200 && std::chrono::steady_clock::now() < limit) {
            pollfd readable{out_, POLLIN, 0};
            if (poll(&readable, 1, 100) != 1) {
                continue;
            }
            if (read(out_, &c, 1) != 1 || c == '\n') {
                break;
            }
            line += c;
        }
        const std::string prefix = "listening on 127.0.0.1:";
        if (!line.starts_with(prefix)) {
            ADD_FAILURE() << "unexpected first line of backend-standin: " << line;
            return -1;
        }
        return std::stoi(line.substr(prefix.size()));
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = -1;
    bool checkExitStatus_;
    std::string firstLine_;
};

}  // namespace BackendStandin::Testing
