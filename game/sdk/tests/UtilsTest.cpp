// Tests of the publisher services' static helpers in a test world with a scripted network.
//
// Sections:
//   backend requests                     the token header, the JSON body, endpoint URLs, the build settings
//   built-in data files                  text and bytes of the package's files, typed records, caught errors
//   files of the persistent data folder  records round trip, unreadable files, failed saves, deletion
//   JSON arrays                          parsed whole or not at all
//   time                                 duration texts, timestamps and the date patterns, delayed calls
//   general                              middle points, swaps, random numbers, children removed, textures

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/scene/AssetStore.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/AuthenInfo.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/json/JsonError.h"
#include "game/sdk/json/JsonHelper.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/tracking/TrackingEvent.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"

namespace Kavora {
namespace {

using Engine::LogLevel;
using Engine::ScriptedTransport;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Builds a record whose content depends on the count alone: SampleConfig(2) has the id "cfg-2" and
// the levels "level_0" and "level_1". Two different counts never compare equal, and a larger count
// encodes to more bytes, which the overwrite and tail tests rely on.
GameConfig SampleConfig(int levels) {
    GameConfig config;
    config.cfgId = "cfg-" + std::to_string(levels);
    config.levelsData.emplace();
    for (int i = 0; i < levels; ++i) {
        config.levelsData->push_back("level_" + std::to_string(i));
    }
    return config;
}

// GoogleTest builds a new fixture, and with it a new TestWorld, for each test. The helpers get
// bare file names; Persistent gives the full path under which a test looks for the same file.
class UtilsTest : public ::testing::Test {
protected:
    Engine::World& World() { return test.GetWorld(); }
    std::filesystem::path Persistent(std::string_view name) const { return test.DataFolder() / name; }

    Engine::Testing::TestWorld test;
};

// ---- backend requests ----

TEST_F(UtilsTest, RequestCarriesTheTokenEvenEmptyAndABodyOnlyWhenThereIsOne) {
    // The body is raw JSON bytes and the timeout is left out, so this call also shows the helper's
    // default settings.
    const Engine::HttpRequest full =
        Utils::GetRequest("https://api.test/player/auth", "POST", "secret", Bytes(R"({"a":1})"));
    EXPECT_EQ(full.Url(), "https://api.test/player/auth");
    EXPECT_EQ(full.Method(), "POST");
    EXPECT_EQ(full.Header("Kavora-Token"), "secret");
    EXPECT_EQ(full.Header("Content-Type"), "application/json");
    EXPECT_EQ(full.UploadBody(), Bytes(R"({"a":1})"));
    // No timeout was passed, so 5 seconds is the helper's default. The 30 below is taken as given,
    // and 0 leaves the request without a timeout value.
    EXPECT_EQ(full.TimeoutSeconds(), 5.0);
    EXPECT_EQ(full.GetDownloadHandler(), nullptr);  // the in-memory buffer

    // An empty token and an empty body are treated differently: the token header is still set,
    // with empty text, while the empty body brings no Content-Type.
    const Engine::HttpRequest emptyBody =
        Utils::GetRequest("https://api.test/x", "POST", "", std::vector<std::uint8_t>{}, 30);
    EXPECT_EQ(emptyBody.Header("Kavora-Token"), "");
    EXPECT_FALSE(emptyBody.Header("Content-Type").has_value());
    EXPECT_TRUE(emptyBody.UploadBody().empty());
    EXPECT_EQ(emptyBody.TimeoutSeconds(), 30.0);

    const Engine::HttpRequest bare = Utils::GetRequest("https://api.test/x", "POST");
    EXPECT_TRUE(bare.Headers().empty());
    EXPECT_FALSE(Utils::GetRequest("https://api.test/x", "POST", std::nullopt, std::nullopt, 0)
                     .TimeoutSeconds()
                     .has_value());
}

TEST_F(UtilsTest, AnEmptyTokenIsSentAsAnEmptyHeader) {
    // The client takes ownership of the transport and hands back a reference, through which the
    // test scripts answers and later reads what was sent. It has to be in place before Send, or
    // the request would not meet the scripted answer.
    auto& http = Engine::HttpClient::Of(World()).UseTransport(std::make_unique<ScriptedTransport>());
    http.AddAnswer("https://api.test/x", ScriptedTransport::Answer::Text(200, "ok"));
    Engine::HttpRequest request =
        Utils::GetRequest("https://api.test/x", "POST", "", std::vector<std::uint8_t>{});
    Utils::Send(request);
    test.Step();
    ASSERT_EQ(http.Sent().size(), 1u);
    EXPECT_EQ(http.Sent()[0].Header("Kavora-Token"), "");
    EXPECT_FALSE(http.Sent()[0].Header("Content-Type").has_value());
    EXPECT_TRUE(http.Sent()[0].body.empty());
    EXPECT_EQ(request.Text(), "ok");
}

TEST_F(UtilsTest, BodyIsCompactJsonInDeclarationOrder) {
    AuthenInfo info;
    info.advertisingId = "ad/1";
    info.country = "DE";
    info.device = "Pixel \"8\" – Ünïcode";
    // The whole text is compared, so this pins the member order, the absence of blanks, unset
    // strings written as "", the escaped quotes, and the slash and non-ASCII letters left
    // unescaped.
    const std::vector<std::uint8_t> body = Utils::GetBodyRawFromSerializeClass(info);
    EXPECT_EQ(std::string(body.begin(), body.end()),
              R"({"advertisingId":"ad/1","developerDeviceId":"","bundleId":"","platform":"","country":"DE",)"
              R"("device":"Pixel \"8\" – Ünïcode","osVersion":"","kvUid":"","facebookId":""})");
}

TEST_F(UtilsTest, EndpointUrlIsTheDecodedBaseFollowedDirectlyByThePath) {
    GameInfo info;
    info.apiURL = Engine::Base64::Encode("https://backend.example/api/");
    EXPECT_EQ(Utils::DecodeBase64(info.apiURL), "https://backend.example/api/");
    EXPECT_EQ(Utils::BackendUrl(info, "player/auth"), "https://backend.example/api/player/auth");
    info.apiURL = Engine::Base64::Encode("https://backend.example/api");  // no separator is added
    EXPECT_EQ(Utils::BackendUrl(info, "player/auth"), "https://backend.example/apiplayer/auth");
    info.apiURL = Engine::Base64::Encode("http://127.0.0.1:8787/");
    EXPECT_EQ(Utils::BackendUrl(info, "game/config"), "http://127.0.0.1:8787/game/config");
    // Covers the calls above together: neither https nor plain http to the loopback address logs
    // anything, so the warning below is due to the other host.
    EXPECT_TRUE(test.Logs().empty());

    // Plain http to another host: one warning line however often it is used.
    info.apiURL = Engine::Base64::Encode("http://backend.example/");
    Utils::BackendUrl(info, "player/auth");
    Utils::BackendUrl(info, "game/config");
    ASSERT_EQ(test.Errors().size(), 1u);
    EXPECT_NE(test.Errors()[0].find("not https"), std::string::npos);

    // Text that is not Base64 gives no base URL.
    test.ClearLogs();
    // The blank inside is not part of the Base64 alphabet. The helper answers with empty text and
    // a log line and does not throw.
    info.apiURL = "aHR0cHM6Ly9h LmI=";
    EXPECT_EQ(Utils::DecodeBase64(info.apiURL), "");
    EXPECT_TRUE(test.Logged("[Kavora]DecodeBase64: the text is not Base64"));
    // Decoded bytes are read as UTF-8: a malformed byte becomes U+FFFD.
    EXPECT_EQ(Utils::DecodeBase64(Engine::Base64::Encode("a\xff")), "a\xEF\xBF\xBD");
}

TEST_F(UtilsTest, TheBuildSettingsOfTheContentPointAtTheLocalStandin) {
    const auto info = Engine::AssetStore::Of(World()).Load<GameInfo>("settings/GameInfo.json");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Utils::DecodeBase64(info->apiURL), "http://127.0.0.1:8787/");
    EXPECT_EQ(info->playerAuthAPI, "player/auth");
    EXPECT_EQ(info->remoteConfigAPI, "game/config");
    EXPECT_EQ(info->trackingEventAPI, "tracking/event");
    EXPECT_EQ(info->proxyURL, "http://127.0.0.1:8787/game/proxy?link=");
    EXPECT_FALSE(info->kavoraToken.empty());
    EXPECT_GT(std::stoi(info->buildNumber), 0);
    EXPECT_TRUE(test.Logs().empty());
}

// ---- built-in data files ----

class BuiltInFileTest : public UtilsTest {
protected:
    // The base class part is built first, so test is ready when its data folder is used here.
    // Setting the folder on the world makes the helpers' bare names lead to the files that Write
    // creates.
    BuiltInFileTest() : builtIn(test.DataFolder() / "built-in") {
        std::filesystem::create_directories(builtIn / "Config");
        World().Folders().SetBuiltIn(builtIn);
    }

    void Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a task reads the file. Binary mode keeps line ends unchanged.
        std::ofstream(builtIn / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path builtIn;
};

TEST_F(BuiltInFileTest, TextAndBytesArriveAsDownloadedAndAMissingFileGivesEmpty) {
    Write("hello.txt", Bytes("héllo"));
    std::vector<std::string> texts;
    std::vector<std::vector<std::uint8_t>> blobs;
    World().StartTask(
        Utils::GetStreamingAssetText("hello.txt", [&](std::string text) { texts.push_back(text); }));
    // The callback runs for a missing file too, with empty text, so two entries are expected and a
    // caller cannot tell missing from empty.
    World().StartTask(
        Utils::GetStreamingAssetText("missing.txt", [&](std::string text) { texts.push_back(text); }));
    World().StartTask(Utils::GetStreamingAssetData(
        "hello.txt", [&](std::vector<std::uint8_t> bytes) { blobs.push_back(std::move(bytes)); }));
    World().StartTask(Utils::GetStreamingAssetData(
        "missing.bin", [&](std::vector<std::uint8_t> bytes) { blobs.push_back(std::move(bytes)); }));
    test.Step(2);
    EXPECT_EQ(texts, (std::vector<std::string>{"héllo", ""}));
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(blobs[0], Bytes("héllo"));
    EXPECT_TRUE(blobs[1].empty());
    EXPECT_EQ(Engine::HttpClient::Of(World()).InFlight(), 0u);
}

TEST_F(BuiltInFileTest, TypedRecordCallsBackOnlyWhenItDecodes) {
    const GameConfig config = SampleConfig(3);
    Write("Config/data.bin", Nrbf::Encode(config));
    Write("Config/garbage.bin", Bytes("not a record"));
    std::vector<GameConfig> received;
    const auto keep = [&](GameConfig c) { received.push_back(std::move(c)); };
    for (const char* name : {"Config/data.bin", "Config/garbage.bin", "Config/missing.bin"}) {
        // This overload takes a URL where the text and byte versions took a bare name, and it does
        // not call back on failure: only data.bin reaches keep, while the other two files leave
        // errors in the log.
        World().StartTask(Utils::GetStreamingAssetData<GameConfig>(Utils::StreamingAssetUrl(name), keep));
    }
    test.Step(2);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], config);
    EXPECT_EQ(test.Errors().size(), 2u);
}

TEST_F(BuiltInFileTest, AnErrorInsideTheCallbackIsCaughtAndLogged) {
    Write("hello.txt", Bytes("x"));
    // The exception must not leave the task, or it would end the test. Its message is logged after
    // the "[Kavora]" prefix, and comparing the whole list shows that nothing else was logged as an
    // error.
    World().StartTask(Utils::GetStreamingAssetText(
        "hello.txt", [](const std::string&) { throw std::runtime_error("broken"); }));
    test.Step(2);
    EXPECT_EQ(test.Errors(), std::vector<std::string>{"[Kavora]broken"});
}

// ---- files of the persistent data folder ----

TEST_F(UtilsTest, RecordsRoundTripAndAShorterOneReplacesTheWholeFile) {
    ASSERT_TRUE(Utils::SaveFile(SampleConfig(40), "save.bin"));
    const auto longSize = std::filesystem::file_size(Persistent("save.bin"));
    const GameConfig shorter = SampleConfig(2);
    // The second save is shorter: if it only wrote over the start of the old file, the size would
    // stay at longSize. The size must equal that of the new encoding exactly.
    ASSERT_TRUE(Utils::SaveFile(shorter, "save.bin"));
    EXPECT_EQ(std::filesystem::file_size(Persistent("save.bin")), Nrbf::Encode(shorter).size());
    EXPECT_LT(std::filesystem::file_size(Persistent("save.bin")), longSize);
    EXPECT_FALSE(std::filesystem::exists(Persistent("save.bin.tmp")));
    EXPECT_EQ(Utils::LoadFile<GameConfig>("save.bin"), shorter);
    EXPECT_EQ(Utils::LoadFileFullPath<GameConfig>(Persistent("save.bin")), shorter);

    const std::vector<SDK::TrackingEvent> events(2);
    ASSERT_TRUE(Utils::SaveFile(events, "tracking.bin"));
    // Events left at their defaults have no strings at all, and in the binary record none stays
    // none, where the JSON form would turn it into "".
    EXPECT_EQ(Utils::LoadFile<std::vector<SDK::TrackingEvent>>("tracking.bin"), events);
    EXPECT_TRUE(test.Logs().empty());
}

TEST_F(UtilsTest, ReadingIgnoresATailAndRaisesForMissingForeignOrBrokenFiles) {
    // A file an earlier build wrote over a longer one, without truncating it.
    std::vector<std::uint8_t> bytes = Nrbf::Encode(SampleConfig(1));
    const std::vector<std::uint8_t> tail = Nrbf::Encode(SampleConfig(30));
    // Keeps the short record and appends the part of the long one beyond its length. If the short
    // one took 100 bytes and the long one 900, bytes 100 to 899 would follow and the total would
    // be 900, just as after an overwrite in place.
    bytes.insert(bytes.end(), tail.begin() + static_cast<std::ptrdiff_t>(bytes.size()), tail.end());
    Utils::WriteWholeFile(Persistent("save.bin"), bytes);
    EXPECT_EQ(Utils::LoadFile<GameConfig>("save.bin"), SampleConfig(1));
    EXPECT_EQ(Utils::ConvertByteArrayToSerializeObject<GameConfig>(bytes), SampleConfig(1));

    EXPECT_THROW(Utils::LoadFile<GameConfig>("missing.bin"), std::runtime_error);
    ASSERT_TRUE(Utils::SaveFile(std::vector<SDK::TrackingEvent>(1), "tracking.bin"));
    EXPECT_THROW(Utils::LoadFile<GameConfig>("tracking.bin"), Nrbf::Error);
    // The tail is ignored, so a cut that only shortened it would still decode; a third of the
    // total has to end inside the first record.
    bytes.resize(bytes.size() / 3);
    EXPECT_THROW(Utils::ConvertByteArrayToSerializeObject<GameConfig>(bytes), Nrbf::Error);
}

TEST_F(UtilsTest, SaveFailuresAreLoggedAndAnsweredFalse) {
    // A folder with something in it stands at the file's path, so the file can neither be opened
    // for writing nor take the folder's place.
    std::filesystem::create_directories(Persistent("save.bin") / "in-the-way");
    EXPECT_FALSE(Utils::SaveFile(SampleConfig(1), "save.bin"));
    ASSERT_EQ(test.Errors().size(), 1u);
    EXPECT_TRUE(test.Errors()[0].starts_with("[Exception Catched]Cannot write "));
    EXPECT_FALSE(std::filesystem::exists(Persistent("save.bin.tmp")));
}

TEST_F(UtilsTest, DeletingAndLookingForFiles) {
    EXPECT_FALSE(Utils::IsSaveFileExist("save.bin"));
    EXPECT_FALSE(Utils::DeleteSaveFile("save.bin"));
    EXPECT_TRUE(test.Logs().empty());
    ASSERT_TRUE(Utils::SaveFile(SampleConfig(1), "save.bin"));
    EXPECT_TRUE(Utils::IsSaveFileExist("save.bin"));
    EXPECT_TRUE(Utils::DeleteSaveFile("save.bin"));
    EXPECT_FALSE(Utils::IsSaveFileExist("save.bin"));

    EXPECT_EQ(Utils::LoadTextFile(Persistent("none.txt")), "");
    // An absent file gives none here, so the byte loader tells it from an empty file, which the
    // text loader's "" does not.
    EXPECT_FALSE(Utils::LoadDataFile(Persistent("none.bin")).has_value());
    Utils::WriteWholeFile(Persistent("note.txt"), Bytes("a\nb"));
    EXPECT_EQ(Utils::LoadTextFile(Persistent("note.txt")), "a\nb");
    EXPECT_EQ(Utils::LoadDataFile(Persistent("note.txt")), Bytes("a\nb"));
    EXPECT_TRUE(test.Logs().empty());
}

// ---- JSON arrays ----

TEST_F(UtilsTest, JsonArraysParseWholeOrNotAtAll) {
    EXPECT_EQ(JsonHelper::getJsonArray<SDK::TrackingEvent>("[]"), std::vector<SDK::TrackingEvent>{});
    // "null" is valid JSON but gives no list, as distinct from the present, empty list of "[]";
    // neither throws.
    EXPECT_FALSE(JsonHelper::getJsonArray<SDK::TrackingEvent>("null").has_value());
    const auto events = JsonHelper::getJsonArray<SDK::TrackingEvent>(
        R"([{"eventName":"a","timeInMs":5,"extra":[1]},{"value":"v"}])");
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].eventName, "a");
    EXPECT_EQ((*events)[0].timeInMs, 5);
    EXPECT_EQ((*events)[1].value, "v");

    // The brackets balance, so the text is valid by the grammar, but it is nested 100 deep and
    // holds no event. It has to end in JsonError like the broken texts.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const std::string& text :
         {std::string("{\"eventName\":1}"), std::string(R"([{"eventName":1}])"), std::string("[1]"),
          std::string("[null]"), std::string("5"), std::string("[{]"), std::string(""), deep}) {
        EXPECT_THROW(JsonHelper::getJsonArray<SDK::TrackingEvent>(text), JsonError) << text;
    }
}

// ---- time ----

TEST_F(UtilsTest, TimeStringsOfDurations) {
    // 3725 is 1 hour, 2 minutes and 5 seconds. Hours appear only from 3600 on, and the leading
    // part is not padded. Fractions are cut, not rounded: 3599.99 stays "59:59" where rounding
    // would give "1:00:00". NaN is shown as zero.
    const std::pair<double, const char*> cases[] = {
        {3725, "1:02:05"}, {125, "2:05"},      {59.9, "0:59"},      {3600, "1:00:00"},
        {0, "0:00"},       {3599.99, "59:59"}, {36000, "10:00:00"}, {std::nan(""), "0:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Utils::GetTimeString(seconds), text) << seconds;
    }
}

TEST_F(UtilsTest, TimestampsAndDatesFollowTheClockAndTheFixedPatterns) {
    using namespace std::chrono;
    test.Clock().SetWallNow(system_clock::time_point(milliseconds(1700000000500)));
    EXPECT_EQ(Utils::GetTimeStamp(), 1700000000500);

    EXPECT_EQ(Utils::ConvertDateTimeToString(Utils::ConvertTimestampToDateTime(0)), "01/01/1970 00:00:00");
    // Takes seconds with a fraction, whereas GetTimeStamp above gives milliseconds: the same
    // instant is 1700000000.5 here and 1700000000500 there.
    const Utils::DateTime date = Utils::ConvertTimestampToDateTime(1700000000.5);
    EXPECT_EQ(Utils::ConvertDateTimeToString(date), "11/14/2023 22:13:20");
    EXPECT_EQ(Utils::ConvertDateTimeToShortDateString(date), "11/14/2023");
    // A value far beyond the calendar is held at the last second of the year 9999.
    EXPECT_EQ(Utils::ConvertDateTimeToString(Utils::ConvertTimestampToDateTime(1e300)),
              "12/31/9999 23:59:59");

    Utils::DateTime parsed;
    ASSERT_TRUE(Utils::TryParseDateTimeExact("11/14/2023 22:13:20", parsed));
    // The text has no fraction, so the half second is lost on the way and the date has to be
    // floored to match.
    EXPECT_EQ(parsed, floor<seconds>(date));
    ASSERT_TRUE(Utils::TryParseShortDateString("02/29/2024", parsed));
    EXPECT_EQ(Utils::ConvertDateTimeToString(parsed), "02/29/2024 00:00:00");
    // In turn: a day February lacks, month 13, a one-digit month, hour 24, no seconds, the wrong
    // separators, month 0 and year 0. The match is exact, so none of them is rolled over or
    // padded.
    for (const char* text :
         {"02/30/2024 00:00:00", "13/01/2024 00:00:00", "1/14/2023 22:13:20", "11/14/2023 24:00:00",
          "11/14/2023 22:13", "11-14-2023 22:13:20", "00/10/2023 01:02:03", "11/14/0000 22:13:20"}) {
        EXPECT_FALSE(Utils::TryParseDateTimeExact(text, parsed)) << text;
    }
    EXPECT_FALSE(Utils::TryParseShortDateString("02/29/2023", parsed));
}

TEST_F(UtilsTest, DelayRunWaitsGameTime) {
    int calls = 0;
    World().StartTask(Utils::DelayRun(0.5f, [&] { ++calls; }));
    test.StepSeconds(0.4);
    EXPECT_EQ(calls, 0);
    test.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
}

// ---- general ----

TEST_F(UtilsTest, MiddlePointsAndSwaps) {
    EXPECT_EQ(Utils::getMiddlePoint({0, 0, 0}, {2, 4, 6}), Engine::Vector3(1, 2, 3));
    // The expected values fit halving towards the first point until it is near enough: 8 gives 4,
    // still more than 3 away, then 2. In the next case the first midpoint is 1 away, within 5, and
    // is kept.
    EXPECT_EQ(Utils::getMiddlePointWithLengh({0, 0, 0}, {8, 0, 0}, 3), Engine::Vector3(2, 0, 0));
    EXPECT_EQ(Utils::getMiddlePointWithLengh({1, 1, 0}, {3, 1, 0}, 5), Engine::Vector3(2, 1, 0));
    // A length the points can never come within still ends.
    EXPECT_EQ(Utils::getMiddlePointWithLengh({1, 1, 0}, {3, 1, 0}, 0), Engine::Vector3(1, 1, 0));

    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(Utils::SwapIList(list, 0, 2), (std::vector<int>{3, 2, 1}));
    // Index 5 is out of range: the swap logs an error and leaves the list alone. The list still
    // reads 3, 2, 1, which also shows that SwapIList changed it in place.
    Utils::Swap(list, 0, 5);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(test.Errors().size(), 1u);

    // The upper end is excluded. Fifty draws make it very unlikely that a 6, were it possible,
    // would go unseen.
    for (int i = 0; i < 50; ++i) {
        const int value = Utils::Random(3, 6);
        EXPECT_TRUE(value >= 3 && value < 6) << value;
    }
}

TEST_F(UtilsTest, RemovingChildrenAtOnceOrAtTheEndOfTheFrame) {
    Engine::SceneObject& parent = World().CreateObject("Parent");
    for (const char* name : {"a", "b", "c"}) {
        World().CreateObject(name, &parent.GetTransform());
    }
    // With false the children are only switched off now and still count as children until the
    // frame ends; without the argument, as further down, they go at once.
    Utils::RemoveAllChildren(&parent.GetTransform(), false);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3u);
    EXPECT_FALSE(parent.GetTransform().Child(0)->Object().ActiveSelf());
    test.Step();
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);

    World().CreateObject("d", &parent.GetTransform());
    World().CreateObject("e", &parent.GetTransform());
    Utils::RemoveAllChildren(&parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    Utils::RemoveAllChildren(nullptr);

    World().CreateObject("f", &parent.GetTransform());
    Utils::DestroyChildren(parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);
    test.Step();
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
}

TEST_F(UtilsTest, TexturesComeOnlyFromGoodDownloads) {
    auto& http = Engine::HttpClient::Of(World()).UseTransport(std::make_unique<ScriptedTransport>());
    // One download fails by its status, the other arrives with 200 but does not decode as a
    // picture, so two different failures are covered.
    http.AddAnswer("https://cdn.test/missing.png", ScriptedTransport::Answer::Text(404, "no"));
    http.AddAnswer("https://cdn.test/bad.png", ScriptedTransport::Answer::Text(200, "not a picture"));
    int received = 0;
    const auto keep = [&](std::shared_ptr<Engine::Texture> texture) { received += texture ? 1 : 0; };
    World().StartTask(Utils::GetTextureFromURL("https://cdn.test/missing.png", keep));
    World().StartTask(Utils::GetTextureFromURL("https://cdn.test/bad.png", keep));
    test.Step(2);
    EXPECT_EQ(received, 0);
    ASSERT_EQ(test.Errors().size(), 2u);
    EXPECT_EQ(test.Errors()[0], "[Kavora][Load Texture Error]HTTP error 404");
    EXPECT_TRUE(test.Errors()[1].starts_with("[Kavora][Load Texture Error]"));
}

}  // namespace
}  // namespace Kavora
