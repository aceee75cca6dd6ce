#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/puzzle-parade/tests/GameProcess.h"
#include "app/puzzle-parade/tests/soak/DataFolderCheck.h"
#include "app/puzzle-parade/tests/soak/SoakRow.h"
#include "app/puzzle-parade/tests/soak/TrackingLedger.h"
#include "backend/testing/StandinProcess.h"
#include "engine/testing/TestWorld.h"
#include "game/testing/StandinClient.h"

namespace App::Testing {

// Plays one row of the soak: the backend stand-in started with the row's faults, then each run of
// the real program (the headless autoplay) on one data folder, ended as the row says; after each
// run, every check of the soak on what it left: the tracking ledger, the levels, the stored files
// and the requests as the stand-in judged them. Problems are test failures naming the row and the
// run, with the end of the run's log.
class SoakRunner {
public:
    void Play(const SoakRow& row);

private:
    // A fault of an endpoint with a delay, and how many requests the stand-in recorded with it
    // since it was set.
    struct Delaying {
        int delayMs = 0;
        int failFirst = 0;
        int met = 0;
    };
    // The files of one run.
    struct RunFiles {
        std::filesystem::path out;
        std::filesystem::path err;
        std::filesystem::path journal;
    };

    DataFolderCheck::Expected Expectations(const nlohmann::json& scenario) const;
    std::vector<std::string> Arguments(const SoakRun& run, const RunFiles& files) const;
    nlohmann::json Admin(const std::string& method, const std::string& path, const std::string& body = "");
    void NoteFaults(const nlohmann::json& endpoints);
    // Waits out the requests a delay may still hold, then takes the stand-in's records since the
    // last call.
    nlohmann::json TakeRequests();
    static std::vector<std::string> CheckEnd(const SoakRun& run, const GameProcess::Outcome& outcome,
                                             const std::vector<std::string>& lines);
    static std::vector<std::string> CheckRequests(const nlohmann::json& requests, const std::string& kvuid,
                                                  std::vector<ReceivedBatch>& batches);
    static void ReadJournal(const std::filesystem::path& file, TrackingRun& run,
                            std::vector<std::string>& problems);

    Engine::Testing::TestWorld test_;
    Kavora::Testing::StandinClient client_{test_};
    std::unique_ptr<BackendStandin::Testing::StandinProcess> standin_;
    std::filesystem::path data_ = test_.DataFolder() / "data";
    std::map<std::string, Delaying> delaying_;
    int lastRequest_ = 0;
};

}  // namespace App::Testing
