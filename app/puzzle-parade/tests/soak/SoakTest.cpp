// The fault soak: the real program (the headless autoplay) against the backend stand-in, over
// consecutive runs on one data folder, each run quitting, pausing or killed at chosen points,
// with faults and latencies per endpoint. Every row gets every check (SoakRunner): each event the
// game queued was delivered or is still in tracking.bin, none is repeated after its answer unless
// a run ended while tracking.bin still held it, no completed level is played again, and every
// stored file reads back. About a minute in all; sanitizer builds run the rows marked reduced.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/puzzle-parade/tests/soak/SoakRow.h"
#include "app/puzzle-parade/tests/soak/SoakRunner.h"

namespace App::Testing {
namespace {

using End = SoakRun::End;
using nlohmann::json;

SoakRun Quit(std::int64_t frames, std::vector<std::int64_t> pauses = {},
             const std::map<std::string, json>& endpoints = {}) {
    return {End::Quit, frames, std::move(pauses), json(endpoints)};
}
SoakRun KillAt(std::int64_t frames, std::vector<std::int64_t> pauses = {},
               const std::map<std::string, json>& endpoints = {}) {
    return {End::KillAtFrame, frames, std::move(pauses), json(endpoints)};
}
SoakRun KillAtLine(std::int64_t lines) {
    return {End::KillAtLine, lines, {}, json::object()};
}
SoakRun PlayOut(const std::map<std::string, json>& endpoints = {}) {
    return {End::PlayOut, 0, {}, json(endpoints)};
}

// An endpoint entry with only a fault: `kind` after `delayMs`, for the first `failFirst`
// requests (0: all).
json Fault(const std::string& kind, int failFirst = 0, int delayMs = 0, int status = 503) {
    json fault = {{"kind", kind}, {"failFirst", failFirst}, {"delayMs", delayMs}};
    if (kind == "status") {
        fault["status"] = status;
    }
    return {{"fault", fault}};
}
json Slow(int delayMs, int failFirst = 0) {
    return Fault("delay", failFirst, delayMs);
}
const json kNoFault = {{"fault", nullptr}};

// The endpoint entries of a row or a run, by endpoint name.
using Endpoints = std::map<std::string, json>;

SoakRow Row(std::string name, const Endpoints& endpoints, std::vector<SoakRun> runs, bool reduced = false) {
    return {std::move(name), json(endpoints), std::move(runs), reduced};
}

// An endpoint entry answering 200 with the text.
json Answer(const std::string& body) {
    return {{"answer", {{"status", 200}, {"body", body}}}};
}

// The configuration endpoint names another of the stand-in's files.
json ConfigurationNamed(const std::string& file) {
    return {{"answer", {{"status", 200}, {"json", {{"message", "{base}files/config/" + file}}}}}};
}

std::vector<SoakRow> Table() {
    std::vector<SoakRow> rows = {
        Row("Steady", {}, {Quit(900, {300, 600}), KillAt(1500, {1200}), PlayOut()}),
        // The first batch of a run goes at about frame 130 and is answered a second later, so it
        // is on its way at the pause before the kill and at the quit: answered 200, it is sent
        // again; refused, it must not be lost.
        Row("EventsSlowlyDelivered", {{"trackingEvent", Slow(1000, 2)}},
            {KillAt(161, {160}), Quit(160), PlayOut()}, true),
        Row("EventsSlowlyRefused", {{"trackingEvent", Fault("status", 2, 1000)}},
            {KillAt(161, {160}), Quit(160), PlayOut()}, true),
        Row("EventsReset", {{"trackingEvent", Fault("reset", 5)}},
            {KillAt(900, {300, 600}), Quit(900, {400}), PlayOut()}, true),
        // 503 puts batches back; 204 drops them.
        Row("EventsRefusedThenDropped", {{"trackingEvent", Fault("status", 4)}},
            {Quit(900, {450}), Quit(900, {300}, Endpoints{{"trackingEvent", Fault("status", 2, 0, 204)}}),
             PlayOut()}),
        // A cut answer is a failure; bytes that are not JSON still answer 200.
        Row("EventAnswersCutOrGarbled", {{"trackingEvent", Fault("truncate", 3)}},
            {Quit(800, {400}), KillAt(900, {}, Endpoints{{"trackingEvent", Fault("garbage", 3)}}),
             PlayOut()}),
        // The first batch outlasts the game's time-out and is sent again.
        Row("EventTimesOut", {{"trackingEvent", Slow(5500, 1)}}, {Quit(700, {300, 600}), PlayOut()}),
        Row("AuthAnswerEndsWithNewline", {{"auth", Answer("{\"kvuid\":\"{kvuid}\"}\n")}},
            {Quit(700, {300}), PlayOut()}, true),
        // No backend id for two runs: every event waits in tracking.bin.
        Row("AuthDown", {{"auth", Fault("reset", 2)}}, {Quit(700, {350}), KillAt(800, {400}), PlayOut()}),
        // The built-in default, then the backend's copy, kept while another cannot be fetched.
        Row("ConfigurationFallbacks", {{"configFile", Fault("truncate", 1)}, {"proxy", Fault("status", 1)}},
            {Quit(600), Quit(600),
             Quit(600, {},
                  Endpoints{{"remoteConfig", ConfigurationNamed("standin-no-ads.json")},
                            {"configFile", Fault("reset")},
                            {"proxy", Fault("reset")}}),
             PlayOut(Endpoints{{"configFile", kNoFault}, {"proxy", kNoFault}})},
            true),
        Row("ConfigurationAnswerGarbled", {{"remoteConfig", Fault("garbage", 1)}}, {Quit(600), PlayOut()}),
        // Killed from outside wherever the game stands, a batch on its way now and then.
        Row("KilledAnywhere", {{"trackingEvent", Slow(100)}},
            {KillAtLine(2), KillAtLine(2), KillAtLine(3), PlayOut()}, true),
        Row("SlowEverything",
            {{"auth", Slow(300)},
             {"remoteConfig", Slow(300)},
             {"configFile", Slow(300)},
             {"promoFetch", Slow(300)},
             {"trackingEvent", Slow(300)}},
            {Quit(1200, {500, 900}), KillAt(1500, {1400}), PlayOut()}),
    };
#ifdef PP_SOAK_REDUCED_TABLE
    std::erase_if(rows, [](const SoakRow& row) { return !row.reduced; });
#endif
    return rows;
}

class SoakTest : public ::testing::TestWithParam<SoakRow> {};

TEST_P(SoakTest, EveryCheckHoldsOverTheRuns) {
    SoakRunner().Play(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, SoakTest, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<SoakRow>& row) { return row.param.name; });

}  // namespace
}  // namespace App::Testing
