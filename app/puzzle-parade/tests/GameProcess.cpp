/*
 * Starts the game with fork and execv, polls it until it has ended, and reports its exit code or
 * signal. While polling, Run also kills the child when it is late or when its output file, counted
 * with Lines, has grown to the wanted length.
 */
#include "app/puzzle-parade/tests/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace App::Testing {

GameProcess::Outcome GameProcess::Run(const std::vector<std::string>& arguments, const Options& options) {
    std::vector<std::string> args = {PP_PUZZLE_PARADE};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `args`, which must stay unchanged until execv; the
    // null pointer marks the end.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(options.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(options.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    Outcome outcome;
    const auto limit = std::chrono::steady_clock::now() + options.limit;
    int status = 0;
    bool killed = false;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        const bool late = std::chrono::steady_clock::now() > limit;
        // `killed` keeps `timedOut` at the reason for the first kill while the loop goes on until
        // waitpid has collected the child.
        if (!killed &&
            (late || (options.killAtLine > 0 && Lines(options.out).size() >= options.killAtLine))) {
            kill(pid, SIGKILL);
            killed = true;
            outcome.timedOut = late;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(options.killAtLine > 0 ? 1 : 20));
    }
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

std::vector<std::string> GameProcess::Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace App::Testing
