// puzzle-parade: the game in a window, or headless (see --help).
#include <cstdio>

#include "app/puzzle-parade/CommandLine.h"
#include "app/puzzle-parade/Program.h"

int main(int argc, char** argv) {
    const App::CommandLine::Parsed parsed = App::CommandLine::Parse(argc, argv);
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    return App::Program::Run(*parsed.options, argc > 0 ? argv[0] : "puzzle-parade");
}
