// One row of the soak played and checked run by run.
//
// Sections:
//   reports        a run described, its problems as one failure
//   a row          the stand-in started, each run made and checked
//   a run          its arguments, how it ended, its journal
//   the stand-in   its admin endpoint, the faults that delay, the requests it judged

#include "app/puzzle-parade/tests/soak/SoakRunner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/puzzle-parade/tests/StandinScenario.h"
#include "app/puzzle-parade/tests/soak/LevelLedger.h"

namespace App::Testing {

namespace fs = std::filesystem;

// ---- reports ----

namespace {

void Append(std::vector<std::string>& problems, const std::vector<std::string>& more) {
    problems.insert(problems.end(), more.begin(), more.end());
}

// A run killed at frame 200 with pauses at 30 and 90 reads "killed after 200 frames, pausing after
// 30, 90".
std::string Describe(const SoakRun& run) {
    std::string text;
    switch (run.end) {
        case SoakRun::End::Quit:
            text = "quits after " + std::to_string(run.at) + " frames";
            break;
        case SoakRun::End::KillAtFrame:
            text = "killed after " + std::to_string(run.at) + " frames";
            break;
        case SoakRun::End::KillAtLine:
            text = "killed after " + std::to_string(run.at) + " autoplay lines";
            break;
        case SoakRun::End::PlayOut:
            text = "plays to the end";
            break;
    }
    for (std::size_t i = 0; i < run.pauseAt.size(); ++i) {
        text += (i == 0 ? ", pausing after " : ", ") + std::to_string(run.pauseAt[i]);
    }
    return text;
}

// The problems of a run as one test failure, with the end of its log.
void Report(const SoakRow& row, std::size_t index, const std::vector<std::string>& problems,
            const fs::path& log) {
    if (problems.empty()) {
        return;
    }
    // The same bound serves for the first problems and for the last lines of the log: one broken
    // file can cause hundreds of problems, of which the first tell the most.
    constexpr std::size_t kShown = 25;
    std::string text;
    for (std::size_t i = 0; i < std::min(problems.size(), kShown); ++i) {
        text += "\n  " + problems[i];
    }
    if (problems.size() > kShown) {
        text += "\n  ... and " + std::to_string(problems.size() - kShown) + " more";
    }
    const std::vector<std::string> lines = GameProcess::Lines(log);
    std::string tail;
    // With 40 lines the tail starts at line index 15. The comparison comes before the subtraction
    // because sizes are unsigned and a short log would wrap around.
    for (std::size_t i = lines.size() > kShown ? lines.size() - kShown : 0; i < lines.size(); ++i) {
        tail += "\n  " + lines[i];
    }
    // Records the failure without leaving the test, so the later runs of the row are still played
    // and checked.
    ADD_FAILURE() << row.name << ", run " << index + 1 << " of " << row.runs.size() << " ("
                  << Describe(row.runs[index]) << "):" << text << "\nthe end of its log:" << tail;
}

// FromJson is given an ordered_json, a different type, so the value goes through its text. The
// members come in the order nlohmann::json keeps them, sorted by name.
Kavora::GameConfig ConfigOf(const nlohmann::json& json) {
    return Kavora::GameConfig::FromJson(nlohmann::ordered_json::parse(json.dump()));
}

}  // namespace

// ---- a row ----

void SoakRunner::Play(const SoakRow& row) {
    const fs::path folder = test_.DataFolder();
    const fs::path scenarioFile = StandinScenario::WriteWithGameLevels(folder, row.endpoints);
    const nlohmann::json scenario = StandinScenario::ReadJson(scenarioFile);
    // Has to run before Expectations and Arguments, which both ask it for its base URL.
    standin_ = std::make_unique<BackendStandin::Testing::StandinProcess>(
        folder / "standin.sqlite", scenario["token"].get<std::string>(), false, scenarioFile);
    ASSERT_GT(standin_->Port(), 0);
    // The faults of the row hold from the first run on; each run's own changes are noted on top of
    // them below.
    NoteFaults(row.endpoints);
    const DataFolderCheck::Expected expected = Expectations(scenario);
    const DataFolderCheck files(data_, expected);
    TrackingLedger tracking;
    // The built-in levels are the right ones whichever configuration a run used, as the scenario
    // carries them in every configuration file.
    LevelLedger levels(expected.builtIn.levelsData.value_or(std::vector<std::string>{}));
    std::string kvuid;
    std::string configs;
    for (std::size_t i = 0; i < row.runs.size(); ++i) {
        const SoakRun& run = row.runs[i];
        for (const auto& [name, entry] : run.endpoints.items()) {
            // Sent while no game is running, so a change applies to the whole of the run that
            // follows.
            Admin("POST", "admin/endpoints/" + name, entry.dump());
        }
        NoteFaults(run.endpoints);
        // Each run gets its own files, "run-1.out" and so on. The journal is appended to, so a
        // shared one would mix the events of several runs.
        const std::string name = (folder / ("run-" + std::to_string(i + 1))).string();
        const RunFiles runFiles{name + ".out", name + ".err", name + ".journal"};
        // Killing at a line is left to GameProcess, from outside; 0 turns it off for the other
        // ends. A run that takes more than 90 seconds counts as timed out.
        const GameProcess::Outcome outcome = GameProcess::Run(
            Arguments(run, runFiles),
            {.out = runFiles.out,
             .err = runFiles.err,
             .limit = std::chrono::seconds(90),
             .killAtLine = run.end == SoakRun::End::KillAtLine ? static_cast<std::size_t>(run.at) : 0});
        const std::vector<std::string> lines = GameProcess::Lines(runFiles.out);
        // The problems of all checks are gathered in one list, so a run that ended badly still has
        // its files, journal and requests examined.
        std::vector<std::string> problems = CheckEnd(run, outcome, lines);

        DataFolderCheck::State state;
        Append(problems, files.Check(state));
        // Once a run has stored an id, each later run must leave the same one; an id that is gone
        // counts as changed too.
        if (!kvuid.empty() && state.kvuid != kvuid) {
            problems.push_back("the device's \"KVUID\" changed from " + kvuid + " to " + state.kvuid);
        }
        // An empty id does not replace the known one, so the next run is still compared with it.
        kvuid = state.kvuid.empty() ? kvuid : state.kvuid;
        configs += (i == 0 ? "" : ", ") + (state.storedConfig.empty() ? "none" : state.storedConfig);

        TrackingRun tracked;
        // Taken from how the run really ended, while `killedAnywhere` comes from the plan: only a
        // kill from outside may cut a journal line short.
        tracked.killed = outcome.signal == SIGKILL;
        tracked.killedAnywhere = run.end == SoakRun::End::KillAtLine;
        ReadJournal(runFiles.journal, tracked, problems);
        // The requests are fetched after every run, before the next one starts, so that they are
        // credited to the run that sent them. The tracking batches among them go into `tracked`,
        // which has to be complete before the ledger gets it.
        Append(problems, CheckRequests(TakeRequests(), state.kvuid, tracked.batches));
        for (const Kavora::SDK::TrackingEvent& event : state.tracking) {
            tracked.fileAfter.push_back(EventKey::Of(event));
        }
        Append(problems, tracking.Add(tracked));
        // Refers to `files`, which outlives the call; the settings are read when the ledger asks.
        const auto owned = [&files](const std::string& item) { return files.Owns(item); };
        // Only a run that plays out is held to the closing line and to having every level
        // completed.
        Append(problems, levels.Add(lines, state.completed, owned, run.end == SoakRun::End::PlayOut));
        Report(row, i, problems, runFiles.err);
    }
    // What the row went through, in the test's output; the soak is worth little if nothing got
    // through.
    const TrackingLedger::Tally tally = tracking.Count();
    const std::string summary =
        std::to_string(tally.queued) + " events queued, " + std::to_string(tally.delivered) + " delivered, " +
        std::to_string(tally.dropped) + " dropped, " + std::to_string(tally.sentAgain) + " sent again, " +
        std::to_string(tally.lost) + " lost by kills, " + std::to_string(tally.waiting) +
        " waiting; stored configurations: " + configs;
    ::testing::Test::RecordProperty("tracking", summary);
    std::cout << row.name << ": " << summary << std::endl;
    // Without this a row in which nothing was delivered could pass, as the other checks look for
    // contradictions and find few where little happened.
    EXPECT_GT(tally.delivered, 0u) << row.name << ": no event was delivered in any run";
}

DataFolderCheck::Expected SoakRunner::Expectations(const nlohmann::json& scenario) const {
    DataFolderCheck::Expected expected;
    expected.baseUrl = standin_->BaseUrl();
    for (const auto& [name, config] : scenario["configFiles"].items()) {
        std::string text = config.dump();
        for (std::size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at)) {
            text.replace(at, 6, expected.baseUrl);
        }
        expected.configFiles.emplace(name, ConfigOf(nlohmann::json::parse(text)));
    }
    const fs::path content = Engine::Testing::TestWorld::ContentFolder();
    expected.builtIn = ConfigOf(StandinScenario::ReadJson(content / "config/default-config.json"));
    expected.buildNumber =
        StandinScenario::ReadJson(content / "settings/GameInfo.json")["fields"]["buildNumber"]
            .get<std::string>();
    return expected;
}

// ---- a run ----

std::vector<std::string> SoakRunner::Arguments(const SoakRun& run, const RunFiles& files) const {
    // The seed is the same for every run, and --verbose fills the log whose end a failure shows.
    std::vector<std::string> arguments = {
        "--headless",         "--autoplay",           "--seed",     "7",
        "--backend",          standin_->BaseUrl(),    "--data-dir", data_.string(),
        "--tracking-journal", files.journal.string(), "--verbose"};
    // The other two ends add no option: PlayOut stops by itself and KillAtLine is done by
    // GameProcess.
    if (run.end == SoakRun::End::Quit) {
        arguments.insert(arguments.end(), {"--frames", std::to_string(run.at)});
    } else if (run.end == SoakRun::End::KillAtFrame) {
        arguments.insert(arguments.end(), {"--kill-at", std::to_string(run.at)});
    }
    // One option per frame; the command line collects repeated ones into a list.
    for (const std::int64_t frame : run.pauseAt) {
        arguments.insert(arguments.end(), {"--pause-at", std::to_string(frame)});
    }
    return arguments;
}

// Compares how the run ended with how it was meant to end and returns at most one problem.
std::vector<std::string> SoakRunner::CheckEnd(const SoakRun& run, const GameProcess::Outcome& outcome,
                                              const std::vector<std::string>& lines) {
    // Comes first, because a late run is ended with SIGKILL as well and would pass for a planned
    // kill below.
    if (outcome.timedOut) {
        return {"the run did not end within its time limit"};
    }
    const std::string ended = outcome.exitCode ? "exit code " + std::to_string(*outcome.exitCode)
                                               : "signal " + std::to_string(outcome.signal);
    const bool killed = run.end == SoakRun::End::KillAtFrame || run.end == SoakRun::End::KillAtLine;
    // A run that finished before its kill tests nothing of the kill, so the row's numbers need
    // changing; the count of lines helps to choose them.
    if (killed && outcome.signal != SIGKILL) {
        return {"the run ended (" + ended + ") before it was to be killed; " + std::to_string(lines.size()) +
                " autoplay lines"};
    }
    if (!killed && !outcome.exitCode) {
        return {"the run died: " + ended};
    }
    // Cut short by --frames, the autoplay has not won everything yet: exit code 1.
    if (run.end == SoakRun::End::Quit && outcome.exitCode > 1) {
        return {"the run quit with " + ended};
    }
    // A run to the end must report success, where a run cut short may also end with 1.
    if (run.end == SoakRun::End::PlayOut && outcome.exitCode != 0) {
        return {"the run to the end did not succeed: " + ended};
    }
    return {};
}

// The journal's lines: {"queued":EVENT} and {"stored":[EVENT,...]}. A run killed anywhere may
// have been stopped inside its last line.
void SoakRunner::ReadJournal(const fs::path& file, TrackingRun& run, std::vector<std::string>& problems) {
    const std::vector<std::string> lines = GameProcess::Lines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Without exceptions, a line that does not parse gives a discarded value. It contains
        // neither member and so ends in the last branch, where it is excused only as the final
        // line of a run killed from outside.
        const nlohmann::json line = nlohmann::json::parse(lines[i], nullptr, false);
        if (line.contains("queued")) {
            run.queued.push_back(EventKey::OfJson(line["queued"]));
        } else if (line.contains("stored")) {
            std::vector<EventKey> stored;
            for (const nlohmann::json& event : line["stored"]) {
                stored.push_back(EventKey::OfJson(event));
            }
            // Each store replaces the one before, so the last list the file held remains.
            run.lastStore = std::move(stored);
            // Tells which events came after the last store: with the lines queued, queued, stored,
            // queued this is 2 of 3, so the third event had not been followed by a store.
            run.queuedBeforeLastStore = run.queued.size();
        } else if (!(run.killedAnywhere && i + 1 == lines.size())) {
            problems.push_back("a line of the tracking journal does not read: " + lines[i]);
        }
    }
}

// ---- the stand-in ----

nlohmann::json SoakRunner::Admin(const std::string& method, const std::string& path,
                                 const std::string& body) {
    return client_.Admin(standin_->BaseUrl(), method, path, body);
}

void SoakRunner::NoteFaults(const nlohmann::json& endpoints) {
    for (const auto& [name, entry] : endpoints.items()) {
        if (!entry.contains("fault")) {
            continue;
        }
        const nlohmann::json& fault = entry["fault"];
        if (fault.is_object() && fault.value("delayMs", 0) > 0) {
            // The count of requests met starts again at 0 with each newly set fault.
            delaying_[name] = {fault.value("delayMs", 0), fault.value("failFirst", 0), 0};
        } else {
            // A fault that is null or has no delay ends the waiting for this endpoint.
            delaying_.erase(name);
        }
    }
}

// Fetches the requests recorded since the last call, waiting for delayed ones, and returns them in
// the order of their times. A request missed here would turn up among those of the next run.
nlohmann::json SoakRunner::TakeRequests() {
    nlohmann::json taken = nlohmann::json::array();
    const auto take = [&] {
        const nlohmann::json records = Admin("GET", "admin/requests?after=" + std::to_string(lastRequest_));
        for (const nlohmann::json& record : records) {
            // Advances to the highest id seen, so that the next query asks only for later records
            // and no request is taken twice.
            lastRequest_ = std::max(lastRequest_, record.value("id", 0));
            // The stand-in records a request once answered, so a delayed one comes after later ones.
            const auto delaying = delaying_.find(record.value("endpoint", ""));
            // Only requests the fault really struck are counted, as they are what `failFirst` is
            // compared with.
            if (delaying != delaying_.end() && !record.value("fault", "").empty()) {
                ++delaying->second.met;
            }
            taken.push_back(record);
        }
    };
    // A request the run left on its way is recorded once its delay is over: a fault for the
    // first N requests is waited out until all N are recorded, one for every request for its
    // whole delay.
    const auto longestOpen = [this] {
        int delay = 0;
        for (const auto& [name, delaying] : delaying_) {
            // A `failFirst` of 0 means the fault has no end, so its delay stays open however many
            // requests were met. With 2, it closes once two were recorded.
            if (delaying.failFirst == 0 || delaying.met < delaying.failFirst) {
                delay = std::max(delay, delaying.delayMs);
            }
        }
        return delay;
    };
    const auto start = std::chrono::steady_clock::now();
    // Takes once in any case, then polls for as long as a delay is open.
    for (take(); longestOpen() > 0;) {
        const auto waited = std::chrono::steady_clock::now() - start;
        // The limit is worked out anew each time, so it shrinks when the longest delay closes. For
        // an endless fault of 100 ms, the loop ends at the first look after 350 ms. The limit also
        // ends the wait for a first-N fault when the run sent fewer than N requests.
        if (waited > std::chrono::milliseconds(longestOpen() + 250)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        take();
    }
    // In the order the requests came (their times), not the order they were answered in.
    std::stable_sort(taken.begin(), taken.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.value("time", "") < b.value("time", "");
    });
    return taken;
}

std::vector<std::string> SoakRunner::CheckRequests(const nlohmann::json& requests, const std::string& kvuid,
                                                   std::vector<ReceivedBatch>& batches) {
    std::vector<std::string> problems;
    for (const nlohmann::json& request : requests) {
        const std::string what = request.value("method", "") + " " + request.value("path", "");
        if (request.value("verdict", "") != "ok") {
            problems.push_back("the stand-in refused " + what + ": " + request.value("verdict", ""));
        }
        if (request.value("endpoint", "") != "trackingEvent") {
            continue;
        }
        // A refused batch is passed on too, so the tracking ledger sees all that were received.
        batches.push_back(ReceivedBatch::FromRequest(request));
        const nlohmann::json body = nlohmann::json::parse(request.value("body", ""), nullptr, false);
        // A body that does not parse is no object and is reported here as well. The id compared is
        // the one stored after this same run.
        if (!body.is_object() || body.value("kvUid", "") != kvuid) {
            problems.push_back(what + " names another device than the stored \"KVUID\" " + kvuid + ": " +
                               request.value("body", ""));
        }
    }
    return problems;
}

}  // namespace App::Testing
