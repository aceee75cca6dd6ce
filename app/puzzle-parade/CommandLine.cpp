/*
 * Turns the program's arguments into a CommandLine in stages. The CLI11 parser collects the values
 * while small check functions vet them one at a time, then Parse refuses options that contradict
 * each other, and last it converts the vetted text into numbers and paths. A check function
 * returns an empty string for a good value and a message for a bad one, as CLI11 validators do.
 * ReadCount serves both the vetting and the conversion, so a number that passed its check converts
 * by the same rule.
 */
#include "app/puzzle-parade/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <system_error>

namespace App {
namespace {

namespace fs = std::filesystem;

// An http or https URL with a host.
std::string CheckUrl(const std::string& url) {
    for (const std::string scheme : {"http://", "https://"}) {
        if (url.rfind(scheme, 0) == 0) {
            const std::string rest = url.substr(scheme.size());
            if (!rest.empty() && rest.front() != '/' && rest.find_first_of(" \t\r\n") == std::string::npos) {
                return {};
            }
        }
    }
    return "expected an http:// or https:// URL with a host, got \"" + url + "\"";
}

// A folder that does not exist yet passes, because it is made later; only an existing path of
// another kind is refused. The error_code overloads keep file system errors from being thrown.
std::string CheckDataDir(const std::string& folder) {
    std::error_code error;
    if (folder.empty()) {
        return "expected a folder";
    }
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        return "\"" + folder + "\" is not a folder";
    }
    return {};
}

// A file to write: a name in a folder that exists.
std::string CheckOutputFile(const std::string& file) {
    const fs::path path(file);
    // A path that ends in a slash, such as "out/", has no file name and is refused here.
    if (file.empty() || !path.has_filename()) {
        return "expected a file name, got \"" + file + "\"";
    }
    std::error_code error;
    const fs::path parent = path.parent_path();
    // A bare name such as "shot.png" has an empty parent, which means the working folder, so there
    // is nothing to look up.
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        return "the folder \"" + parent.string() + "\" does not exist";
    }
    // An existing file passes, but a folder of that name could not be opened for writing.
    if (fs::is_directory(path, error)) {
        return "\"" + file + "\" is a folder";
    }
    return {};
}

// Only the form of the id is checked here, not whether the configuration has such a level.
std::string CheckLevelId(const std::string& id) {
    if (id.empty() || id.find_first_of(" \t\r\n") != std::string::npos) {
        return "expected a level id such as L3, got \"" + id + "\"";
    }
    return {};
}

// A whole number of the type, 0 or more, written in decimal digits only.
template <class T>
std::optional<T> ReadCount(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign, but it accepts a minus for signed types,
    // so "-0" needs the test of its own. Comparing end with the end of the text refuses "12x", and
    // a value too large for T comes back as an error: "2147483648" is refused for a 32-bit signed
    // type.
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// T must be the type with which Parse later reads the same option. That match sets the right upper
// limit in the message and makes the unchecked dereferences in Parse valid.
template <class T>
std::string CheckCount(const std::string& text) {
    return ReadCount<T>(text) ? std::string()
                              : "expected a whole number from 0 to " +
                                    std::to_string(std::numeric_limits<T>::max()) + ", got \"" + text + "\"";
}

// Zero is refused because autoplaySkip uses 0 for "no skipping", while giving the option at all
// asks for skipping.
std::string CheckPositive(const std::string& text) {
    const auto value = ReadCount<std::int32_t>(text);
    return value && *value > 0
               ? std::string()
               : "expected a whole number from 1 to " +
                     std::to_string(std::numeric_limits<std::int32_t>::max()) + ", got \"" + text + "\"";
}

// A check that adds nothing to the option's placeholder in the help ("N", not "N:N").
CLI::Validator Check(std::function<std::string(std::string&)> check) {
    return CLI::Validator(std::move(check), "");
}
// This overload takes ready-made validators such as CLI::ExistingDirectory. The parameter is a
// copy, so clearing its description leaves the library's shared object as it was.
CLI::Validator Check(CLI::Validator check) {
    check.description("");
    return check;
}

// The options stay absent in the result, which is how the caller knows to print the message and
// stop with the exit code.
CommandLine::Parsed Failure(const std::string& message) {
    CommandLine::Parsed parsed;
    parsed.exitCode = CommandLine::kUsageError;
    parsed.error = "puzzle-parade: " + message + "\nRun with --help for more information.\n";
    return parsed;
}

}  // namespace

CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& arguments) {
    // These values are collected as text, so ReadCount decides what counts as a number instead of
    // the library's own conversion. The parser keeps references to these variables and to the
    // fields of options, so they must all live until parse has run.
    CommandLine options;
    std::string frames;
    std::string seed;
    std::string dataDir;
    std::string content;
    std::string screenshot;
    std::string autoplaySkip;
    std::vector<std::string> pauseAt;
    std::string killAt;
    std::string trackingJournal;

    CLI::App app{"Puzzle Parade: a casual puzzle game. Opens a window (or runs headless without a display).",
                 "puzzle-parade"};
    app.add_flag("--headless", options.headless,
                 "run without a window or sound, on the fixed-step clock (as fast as the CPU allows)");
    app.add_option("--frames", frames,
                   "run N frames, then quit; the game clock then steps 1/60 s per frame in a window too, "
                   "so runs repeat exactly")
        ->type_name("N")
        ->check(Check(CheckCount<std::int64_t>));
    app.add_option("--data-dir", dataDir, "the persistent data folder (made when missing)")
        ->type_name("DIR")
        ->check(Check(CheckDataDir));
    // Unlike the data folder, this one must already exist, since the program reads its content
    // from there.
    app.add_option("--content", content,
                   "the built-in data folder (default: the first content/ with scenes/ beside the program or "
                   "above it, as the build assembles it, else in the working folder)")
        ->type_name("DIR")
        ->check(Check(CLI::ExistingDirectory));
    app.add_option("--screenshot", screenshot,
                   "write the last frame as a PNG (after --frames N, else at exit); draws offscreen "
                   "without a display")
        ->type_name("FILE")
        ->check(Check(CheckOutputFile));
    app.add_option("--seed", seed, "seed the game's random source")
        ->type_name("N")
        ->check(Check(CheckCount<std::uint64_t>));
    app.add_flag("--offline", options.offline,
                 "the device reports no network: the stored or built-in configuration, nothing sent");
    app.add_option("--scene", options.scene,
                   "open this scene alone instead of the splash scene, without the start-up and the level "
                   "flow: no services, no level number, texts or record (a level: use --level)")
        ->type_name("NAME");
    app.add_option("--level", options.level,
                   "the normal start-up, then this level at once (a level id of the configuration, such as "
                   "L3) with its number, texts and record, whatever \"game.bin\" holds; the levels after "
                   "it follow in play order")
        ->type_name("ID")
        ->check(Check(CheckLevelId));
    app.add_flag("--verbose", options.verbose,
                 "print the information lines of the log too (by default: warnings, errors and results)");
    app.add_flag("--autoplay", options.autoplay,
                 "play every level by simulated touches and print one line per level; exits 0 when "
                 "every level was won or skipped (in a window at normal speed, headless as fast as it goes)");
    app.add_option(
           "--autoplay-skip", autoplaySkip,
           "with the autoplay (implied): skip every N-th level through the skip button and a rewarded "
           "video; its line says \"skipped\"")
        ->type_name("N")
        ->check(Check(CheckPositive));
    app.add_option("--backend", options.backend, "the backend's base URL, instead of the build's")
        ->type_name("URL")
        ->check(Check(CheckUrl));

    // For tests of what the game keeps when the player leaves it or the system ends it.
    app.add_option("--pause-at", pauseAt,
                   "(tests, with --headless) after N frames, go to the background and come back at once; "
                   "may be given several times, or as N,M,...")
        ->type_name("N")
        ->delimiter(',')
        ->check(Check(CheckCount<std::int64_t>));
    app.add_option("--kill-at", killAt,
                   "(tests, with --headless) after N frames, kill the process (SIGKILL): no pause or quit "
                   "hook runs, as when the system ends the app")
        ->type_name("N")
        ->check(Check(CheckCount<std::int64_t>));
    app.add_option("--tracking-journal", trackingJournal,
                   "(tests) append each event the tracking queue takes, and each store of tracking.bin, "
                   "to FILE as a line of JSON")
        ->type_name("FILE")
        ->check(Check(CheckOutputFile));

    // This overload of parse takes its arguments from the back of the vector, so they are handed
    // over in reverse: "--frames", "60" becomes "60", "--frames".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first or the help would be
        // reported as a usage error. The exit code stays 0 and the options stay absent.
        Parsed parsed;
        parsed.output = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        return Failure(error.what());
    }
    // From here on each value is valid by itself and the combinations are tested. The first
    // conflict found is the one reported.
    if (options.headless && !screenshot.empty()) {
        return Failure(
            "--screenshot draws the frame, which a --headless run does not (without a display, "
            "leave out --headless: the frame is drawn offscreen)");
    }
    if (!options.scene.empty() && !options.level.empty()) {
        return Failure(
            "--scene opens a scene without the level flow, --level plays a level: use one of them");
    }
    // With no network reported, no service would contact the given backend.
    if (options.offline && !options.backend.empty()) {
        return Failure("--offline and --backend exclude each other");
    }
    if ((!pauseAt.empty() || !killAt.empty()) && !options.headless) {
        return Failure("--pause-at and --kill-at script a --headless run");
    }
    // The delimiter splits lists before the check runs, so "--pause-at 10,20" and two separate
    // options both give 10 and 20 here, in the order given. Each text has passed CheckCount for
    // the same type, so the dereference holds a value.
    for (const std::string& frame : pauseAt) {
        options.pauseAt.push_back(*ReadCount<std::int64_t>(frame));
    }
    if (app.count("--kill-at") > 0) {
        options.killAt = ReadCount<std::int64_t>(killAt);
    }
    options.trackingJournal = trackingJournal;
    // Counting the option tells "--frames 0", which stores 0, from no option at all, which leaves
    // the field empty and lets the program choose.
    if (app.count("--frames") > 0) {
        options.frames = ReadCount<std::int64_t>(frames);
    }
    if (app.count("--seed") > 0) {
        options.seed = ReadCount<std::uint64_t>(seed);
    }
    if (app.count("--autoplay-skip") > 0) {
        // Skipping is part of the autoplay, so "--autoplay-skip 3" alone sets both the interval
        // and the autoplay flag.
        options.autoplaySkip = *ReadCount<std::int32_t>(autoplaySkip);
        options.autoplay = true;
    }
    // An option that was not given leaves an empty path, which the program reads as "use the
    // default" for the two folders and as "no picture" for the screenshot.
    options.dataDir = dataDir;
    options.content = content;
    options.screenshot = screenshot;
    Parsed parsed;
    parsed.options = std::move(options);
    return parsed;
}

// Starts at 1 because argv[0] is the program's own name. With argc 0 or 1 the list is empty and
// the defaults apply.
CommandLine::Parsed CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

}  // namespace App
