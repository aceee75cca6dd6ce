// Tests of the cross-promotion on a scripted network, with a package manager that knows which games
// are installed.
//
// Sections:
//   the fetch             games installed filtered out, pictures cached by position, offline, bad answers
//   geometry              a promotion's cell and grid sizes from its resolution
//   tiles and tracking    the rotation, impressions, pings, a tap's click and store page; store URLs
//   the download handler  a picture written through the buffer, replacing the old file whole

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/ads/CrossPromoData.h"
#include "game/ads/StoreLink.h"
#include "game/ads/ToFileDownloadHandler.h"
#include "game/ads/tests/CrossPromoFixture.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/OfflineData.h"

namespace Kavora::Testing {
namespace {

using Engine::LogLevel;
using Engine::ScriptedTransport;
using ::testing::ElementsAre;
using ::testing::Pair;

using CrossPromoTest = CrossPromoFixture;

// Only the body is set; status, delay and chunk size keep the transport's defaults.
ScriptedTransport::Answer Picture(int width, int height) {
    ScriptedTransport::Answer answer;
    answer.body = Png(width, height);
    return answer;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- the fetch ----

TEST_F(CrossPromoTest, FetchKeepsTheGamesNotInstalledAndCachesTheirPicturesByPosition) {
    DeviceInfo::Instance().Init({});
    // The middle game is the installed one, so that filtering moves the third promotion from
    // position 2 to position 1. No picture is scripted for the second, as it should not be
    // requested.
    installed = {"com.example.two"};
    const std::string answer =
        Answer({Promotion("one", "https://cdn.test/one.png"), Promotion("two", "https://cdn.test/two.png"),
                Promotion("three", "https://cdn.test/three.png", "128x128")});
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, answer));
    http->AddAnswer("https://cdn.test/one.png", Picture(512, 256));
    http->AddAnswer("https://cdn.test/three.png", Picture(512, 256));

    Fetch();

    ASSERT_EQ(crossPromo->CpData().size(), 2u);
    EXPECT_EQ(crossPromo->GetGameName(0), "Game one");
    EXPECT_EQ(crossPromo->GetGameName(1), "Game three");
    EXPECT_TRUE(crossPromo->HasTexture(0));
    EXPECT_TRUE(crossPromo->HasTexture(1));
    // The same 512 by 256 picture gives different grids because the resolutions differ: 512 / 256
    // by 256 / 256 is 2 by 1, while cells of 128 give 4 by 2.
    EXPECT_EQ(crossPromo->GetGridSize(0), Engine::Vector2(2, 1));
    EXPECT_EQ(crossPromo->GetGridSize(1), Engine::Vector2(4, 2));
    EXPECT_EQ(Engine::Texture::Decode(Png(512, 256))->Pixels(), crossPromo->GetTexture(1)->Pixels());
    EXPECT_TRUE(std::filesystem::exists(CacheFile(0)));
    EXPECT_TRUE(std::filesystem::exists(CacheFile(1)));
    // Files are numbered by position after filtering. Numbering by place in the answer would have
    // put the third game's picture here.
    EXPECT_FALSE(std::filesystem::exists(CacheFile(2)));
    EXPECT_EQ(http->SentCount("https://cdn.test/two.png"), 0u);
    // The array keeps its length; only the first two entries are in use.
    ASSERT_EQ(crossPromo->CpResponses()->size(), 3u);
    // The answer is stored as received, with the installed game still in it, so that a later
    // offline start can filter it against the games installed by then.
    EXPECT_EQ(OfflineData::GetString(CrossPromo::PROMO_SAVE), answer);

    // The fetch goes out first and the downloads follow, which the two lookups by place rely on.
    const auto& fetch = http->Sent().front();
    EXPECT_EQ(fetch.url, kFetchUrl);
    EXPECT_EQ(fetch.method, "POST");
    EXPECT_EQ(fetch.Header("Kavora-Token"), "token-3f");
    EXPECT_EQ(fetch.Header("Content-Type"), "application/json");
    EXPECT_EQ(fetch.timeoutSeconds, 5.0);
    // Compared as text, so the order of the keys counts too. The package name comes from the
    // world's identity and not from a literal.
    EXPECT_EQ(fetch.BodyText(),
              R"({"kvUid":"","platform":"Android","bundleId":")" + World().Identity().packageId + R"("})");
    const auto& download = http->Sent().at(1);
    EXPECT_EQ(download.method, "GET");
    EXPECT_TRUE(download.downloadHandler);
    // The token belongs to the backend request and must not go along to the host that serves the
    // pictures.
    EXPECT_FALSE(download.Header("Kavora-Token"));
    EXPECT_EQ(download.timeoutSeconds, CrossPromo::kLinkTimeoutSeconds);
}

TEST_F(CrossPromoTest, AnEmptyImageLinkUsesTheCachedFileOfItsPositionWhenThereIsOne) {
    http->AddAnswer(kFetchUrl,
                    ScriptedTransport::Answer::Text(
                        200, Answer({Promotion("a", ""), Promotion("b", ""), Promotion("c", "")})));
    // Only the last of the three positions has a file, so a texture at 0 or 1 would mean that
    // files are looked up by something other than position.
    WriteFile(CacheFile(2), Png(256, 256));
    Fetch();
    EXPECT_FALSE(crossPromo->HasTexture(0));
    EXPECT_FALSE(crossPromo->HasTexture(1));
    EXPECT_TRUE(crossPromo->HasTexture(2));
    EXPECT_EQ(http->Sent().size(), 1u);  // no download

    // With the file gone, the second fetch must end without a texture at position 2; one left from
    // the first fetch would show here.
    std::filesystem::remove(CacheFile(2));
    Fetch();
    ASSERT_EQ(crossPromo->CpData().size(), 3u);
    EXPECT_FALSE(crossPromo->HasTexture(2));
    // A position with neither link nor cached file is a normal state and logs no error.
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(CrossPromoTest, PicturesThatCannotBeHadLeaveTheirPositionWithoutATextureAndWithoutAFile) {
    // Each link after the first fails in its own way: an HTTP error, a body that is no picture, a
    // side that is too long, a body over the byte limit, and a scheme that is not for the web.
    const std::vector<std::string> links = {"https://cdn.test/good.png", "https://cdn.test/missing.png",
                                            "https://cdn.test/text.png", "https://cdn.test/wide.png",
                                            "https://cdn.test/huge.png", "ftp://cdn.test/other.png"};
    std::vector<nlohmann::ordered_json> promotions;
    for (std::size_t i = 0; i < links.size(); ++i) {
        promotions.push_back(Promotion(std::to_string(i), links[i]));
        // With an old file planted at every position, a missing file later proves a deletion, and
        // a missing texture proves that the old picture was not used in place of the failed one.
        WriteFile(CacheFile(static_cast<int>(i)), Png(8, 8));  // last run's pictures
    }
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, Answer(promotions)));
    http->AddAnswer(links[0], Picture(256, 256));
    http->AddAnswer(links[1], ScriptedTransport::Answer::Text(404, "no such picture"));
    http->AddAnswer(links[2], ScriptedTransport::Answer::Text(200, "not a picture"));
    // Tiny in bytes, so the byte limit lets it through and only the check of its sides can refuse
    // it.
    http->AddAnswer(links[3], Picture(4097, 1));
    ScriptedTransport::Answer huge;
    // One byte over the limit. In chunks of 1 MiB, eight fill the 8388608 bytes exactly and the
    // ninth, a single byte, crosses the line, so the stop happens in mid-download.
    huge.body.assign(CrossPromo::kMaximumPictureBytes + 1, 0x89);
    huge.chunkBytes = 1024 * 1024;
    http->AddAnswer(links[4], huge);

    Fetch();

    // A failed picture does not remove its promotion: all six stay and keep their positions.
    ASSERT_EQ(crossPromo->CpData().size(), links.size());
    EXPECT_TRUE(crossPromo->HasTexture(0));
    for (int i = 1; i < static_cast<int>(links.size()); ++i) {
        EXPECT_FALSE(crossPromo->HasTexture(i)) << links[static_cast<std::size_t>(i)];
    }
    EXPECT_TRUE(test.Logged("HTTP error 404"));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(1))) << "the 404 page is not kept";
    EXPECT_TRUE(test.Logged("larger than 8388608 bytes and was stopped"));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(4))) << "the aborted download is deleted";
    EXPECT_TRUE(test.Logged("not http or https"));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(5)));
    // The scheme is checked before anything is sent, so no request reaches the transport.
    EXPECT_EQ(http->SentCount(links[5]), 0u);
    EXPECT_TRUE(test.Logged("too large", LogLevel::Info)) << "the 4097-pixel side is refused before decoding";
}

TEST_F(CrossPromoTest, OfflineTheStoredAnswerIsFilteredAgainAndFailedDownloadsDeleteTheOldPictures) {
    // Stands for the answer of an earlier run. The second game has been installed since, so the
    // third moves up to position 1 and takes the cached file found there.
    OfflineData::SetString(CrossPromo::PROMO_SAVE, Answer({Promotion("one", "https://cdn.test/one.png"),
                                                           Promotion("two", ""), Promotion("three", "")}));
    installed = {"com.example.two"};
    WriteFile(CacheFile(0), Png(256, 256));
    WriteFile(CacheFile(1), Png(256, 256));
    // The failed request is what sends the service to the stored answer; the picture's host fails
    // as well, as it would without a network.
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::NetworkError("Could not resolve host"));
    http->AddAnswer("https://cdn.test/one.png",
                    ScriptedTransport::Answer::NetworkError("Could not resolve host"));

    Fetch();

    ASSERT_EQ(crossPromo->CpData().size(), 2u);
    EXPECT_EQ(crossPromo->GetGameName(1), "Game three");
    // This promotion has a link, so its old file is given up for the download and is not brought
    // back when that fails. An empty link, as at position 1, leaves the file alone.
    EXPECT_FALSE(crossPromo->HasTexture(0));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(0)));
    EXPECT_TRUE(crossPromo->HasTexture(1)) << "position 1 keeps its cached picture";
    EXPECT_TRUE(test.Logged("[CrossPromo]Error: Could not resolve host"));
}

TEST_F(CrossPromoTest, AnswersThatDoNotDecodeOrAreTooLargeUseNoPromotionAndForgetTheStoredOne) {
    std::vector<nlohmann::ordered_json> many(2000, Promotion("x", ""));
    const std::string tooLarge = Answer(many);
    // Makes sure the third body really is over the limit, should the limit or the shape of a
    // promotion change.
    ASSERT_GT(tooLarge.size(), CrossPromo::kMaximumAnswerBytes);
    // A name of the wrong type, a text that breaks off, and a well-formed answer that is only too
    // long.
    for (const std::string& body : {std::string("[{\"name\": 7}]"), std::string("{"), tooLarge}) {
        SCOPED_TRACE(body.substr(0, 20));
        // Stored anew in each round, because the round before has deleted it; otherwise the check
        // for its removal would prove nothing.
        OfflineData::SetString(CrossPromo::PROMO_SAVE, Answer({Promotion("old", "")}));
        http->SetAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, body));
        // Cleared so that the message looked for below must come from this round.
        test.ClearLogs();
        Fetch();
        EXPECT_FALSE(crossPromo->HasCrossPromo());
        // Not decoded means no list at all, which differs from a list that is empty.
        EXPECT_FALSE(crossPromo->CpResponses().has_value());
        EXPECT_FALSE(OfflineData::ContainsKey(CrossPromo::PROMO_SAVE));
        EXPECT_TRUE(test.Logged("[CROSSPROMOTE]", LogLevel::Info));
    }

    // A stored text that does not decode, read after a failed request, goes the same way.
    OfflineData::SetString(CrossPromo::PROMO_SAVE, "[{");
    // An HTTP error status counts as a failed request, so the stored text is read just as it is
    // offline.
    http->SetAnswer(kFetchUrl, ScriptedTransport::Answer::Text(503, ""));
    Fetch();
    EXPECT_FALSE(crossPromo->HasCrossPromo());
    EXPECT_FALSE(OfflineData::ContainsKey(CrossPromo::PROMO_SAVE));
}

TEST_F(CrossPromoTest, AtMostSixteenPromotionsAreUsed) {
    std::vector<nlohmann::ordered_json> promotions;
    for (int i = 0; i < 20; ++i) {
        promotions.push_back(Promotion(std::to_string(i), ""));
    }
    // The first game is installed, so the order of the two steps shows. Filtering first leaves
    // games 1 to 19, of which 1 to 16 are used; cutting to sixteen first would leave only 1 to 15.
    installed = {"com.example.0"};
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, Answer(promotions)));
    Fetch();
    ASSERT_EQ(crossPromo->CpData().size(), CrossPromo::kMaximumPromotions);
    EXPECT_EQ(crossPromo->GetGameName(0), "Game 1");
    EXPECT_EQ(crossPromo->GetGameName(15), "Game 16");
}

TEST_F(CrossPromoTest, ASecondCheckWhileOneRunsDoesNothing) {
    // The answer is held back and both calls come before any step, so the second call finds the
    // first still running.
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, "[]", 3));
    crossPromo->CheckCrossPromoLink(gameInfo);
    crossPromo->CheckCrossPromoLink(gameInfo);
    test.Step(10);
    EXPECT_EQ(http->SentCount(kFetchUrl), 1u);
    EXPECT_FALSE(crossPromo->IsChecking());
}

// ---- geometry ----

TEST(CrossPromoDataTest, TheCellSizeComesFromTheResolutionAndAPositiveNumberOnly) {
    // Each case gives a resolution text with the cell size and grid expected for a 512 by 256
    // texture.
    struct Case {
        const char* resolution;
        std::int32_t cellSize;
        Engine::Vector2 grid;
    };
    // Only the leading number counts, and a space before it is allowed. The grid is not rounded:
    // cells of 200 give 512 / 200 = 2.56 by 256 / 200 = 1.28. An empty text, letters, zero, a
    // negative number and one too large for 32 bits all fall back to 256, which gives 2 by 1.
    for (const Case& c :
         {Case{"128x128", 128, {4, 2}}, Case{"128", 128, {4, 2}}, Case{" 200x1", 200, {2.56f, 1.28f}},
          Case{"", 256, {2, 1}}, Case{"abcx128", 256, {2, 1}}, Case{"0x0", 256, {2, 1}},
          Case{"-64x64", 256, {2, 1}}, Case{"99999999999x1", 256, {2, 1}}}) {
        SCOPED_TRACE(c.resolution);
        CrossPromoData data;
        data.response = CrossPromoResponse();
        data.response->resolution = c.resolution;
        data.texture = Engine::Texture::Solid(512, 256, Engine::Color::White());
        data.UpdateImageInfo();
        EXPECT_EQ(data.cellSize, c.cellSize);
        EXPECT_EQ(data.textureSize, Engine::Vector2(512, 256));
        EXPECT_FLOAT_EQ(data.gridSize.x, c.grid.x);
        EXPECT_FLOAT_EQ(data.gridSize.y, c.grid.y);
    }
    // Without a texture there is no size to divide, so the grid stays at its default value.
    CrossPromoData withoutTexture;
    withoutTexture.response = CrossPromoResponse();
    withoutTexture.UpdateImageInfo();
    EXPECT_EQ(withoutTexture.gridSize, Engine::Vector2());
}

// ---- tiles and tracking ----

TEST_F(CrossPromoTest, TheRotationSkipsPositionsWithoutAPictureAndCountsOneImpressionPerTile) {
    http->AddAnswer(
        kFetchUrl, ScriptedTransport::Answer::Text(200, Answer({Promotion("p0", "https://cdn.test/0.png"),
                                                                Promotion("p1", "https://cdn.test/1.png"),
                                                                Promotion("p2", "https://cdn.test/2.png")})));
    http->AddAnswer("https://cdn.test/0.png", Picture(256, 256));
    // Leaves position 1 without a texture, the one the rotation has to pass over.
    http->AddAnswer("https://cdn.test/1.png", ScriptedTransport::Answer::Text(404, ""));
    http->AddAnswer("https://cdn.test/2.png", Picture(256, 256));
    http->AddAnswer("https://track.test/impression/p0", ScriptedTransport::Answer::Text(200, ""));
    http->AddAnswer("https://track.test/impression/p2", ScriptedTransport::Answer::Text(200, ""));
    Fetch();

    std::vector<int> shown;
    // The step inside the loop starts each tile before the next is made, so the tiles take their
    // turns in a known order: 0, then 2 because 1 has no picture, then 0 again after the end.
    for (int i = 0; i < 3; ++i) {
        CrossPromoButton& tile = MakeTile("tile " + std::to_string(i));
        test.Step();
        EXPECT_TRUE(tile.hasContent);
        shown.push_back(tile.index);
    }
    EXPECT_THAT(shown, ElementsAre(0, 2, 0));
    // The event's value is the campaign id. The first promotion is listed twice because two tiles
    // show it: impressions are counted per tile, not per promotion.
    EXPECT_THAT(TrackedEvents(),
                ElementsAre(Pair("impression_cross_promo", "c-p0"), Pair("impression_cross_promo", "c-p2"),
                            Pair("impression_cross_promo", "c-p0")));
    // Gives the last tile's ping time to go out before the requests are counted.
    test.Step(2);
    EXPECT_EQ(http->SentCount("https://track.test/impression/p0"), 2u);
    EXPECT_EQ(http->SentCount("https://track.test/impression/p2"), 1u);
}

TEST_F(CrossPromoTest, PingsAreNotAwaitedButKeptUntilAnsweredAndOnlyWebLinksAreRequested) {
    nlohmann::ordered_json hostile = Promotion("b", "");
    // A link that would name a local file if it were followed.
    hostile["clickedLink"] = "file:///etc/passwd";
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, Answer({Promotion("a", ""), hostile})));
    // The third argument holds the answer back by some frames: the ping is still in flight after
    // two steps and done after five.
    http->AddAnswer("https://track.test/click/a", ScriptedTransport::Answer::Text(200, "", 3));
    Fetch();

    crossPromo->SendClickEvent(0);
    // Counted as soon as it is sent; the service keeps the request until its answer arrives, while
    // the call itself returns at once.
    EXPECT_EQ(crossPromo->PingsInFlight(), 1u);
    test.Step(2);
    EXPECT_EQ(http->InFlight(), 1u) << "the ping is still on its way";
    test.Step(3);
    EXPECT_EQ(crossPromo->PingsInFlight(), 0u);
    EXPECT_EQ(http->SentCount("https://track.test/click/a"), 1u);
    const auto& ping = http->Sent().back();
    EXPECT_EQ(ping.method, "GET");
    // No headers at all, so neither token nor content type reaches the tracking host.
    EXPECT_TRUE(ping.headers.empty());
    EXPECT_EQ(ping.timeoutSeconds, CrossPromo::kLinkTimeoutSeconds);

    const std::size_t sent = http->Sent().size();
    // With two promotions, 7 becomes 1, the one whose click link is not a web address.
    crossPromo->SendClickEvent(7);  // clamped to the last position
    EXPECT_EQ(http->Sent().size(), sent);
    EXPECT_TRUE(test.Logged("not http or https"));
    // The refused link stops only the request. The click event is still queued, with the campaign
    // id of the clamped position.
    EXPECT_THAT(TrackedEvents(),
                ElementsAre(Pair("clicked_cross_promo", "c-a"), Pair("clicked_cross_promo", "c-b")));

    crossPromo->SendImpressionEvent(-1);
    EXPECT_EQ(TrackedEvents().size(), 2u) << "the default promotion is never reported";
}

TEST_F(CrossPromoTest, ATapTracksTheClickAndOpensTheStorePageOrNothingForAHostilePackageName) {
    nlohmann::ordered_json plain = Promotion("two", "");
    plain["bundleId"] = "pkg.two";
    plain["campaignId"] = "c17";
    nlohmann::ordered_json hostile = Promotion("evil", "");
    // If it were pasted into the address as it is, the "&" would end the id and add a parameter of
    // its own.
    hostile["bundleId"] = "pkg.two&referrer=x";
    http->AddAnswer(kFetchUrl, ScriptedTransport::Answer::Text(200, Answer({plain, hostile})));
    Fetch();

    crossPromo->OnCrossPromoTap(0);
    crossPromo->OnCrossPromoTap(1);
    // The "=" between campaign_id and its value is encoded twice, first to %3D and then to %253D,
    // so one decoding of the query still leaves it escaped inside the referrer.
    EXPECT_THAT(urls->Opened(), ElementsAre("market://details?id=pkg.two&referrer=campaign_id%253Dc17"));
    EXPECT_TRUE(test.Logged("[CrossPromo]The promoted game's package name is not one"));
    // Both taps are tracked, also the one that opened no page.
    EXPECT_EQ(TrackedEvents().size(), 2u);
}

// The two parts fail differently: a campaign id with other characters is dropped and the page
// still opens, while a bad package name gives no address at all.
TEST(StoreLinkTest, StoreUrlsCarryOnlyAPackageNameAndAPlainCampaignId) {
    struct Case {
        const char* bundleId;
        const char* campaignId;
        std::optional<std::string> url;
    };
    // Accepted package names have at least two parts joined by single dots and start with a
    // letter; a lone part, an empty part, a leading digit and a letter outside ASCII are refused.
    // Campaign ids may hold letters, digits, "-", "." and "_". An escaped "%26" is refused like a
    // bare "&".
    const std::vector<Case> cases = {
        {"pkg.two", "c17", "market://details?id=pkg.two&referrer=campaign_id%253Dc17"},
        {"pkg.two", "", "market://details?id=pkg.two"},
        {"com.example_app.v2", "Spring-2026.b_1",
         "market://details?id=com.example_app.v2&referrer=campaign_id%253DSpring-2026.b_1"},
        {"pkg.two", "c17&utm_source=x", "market://details?id=pkg.two"},
        {"pkg.two", "c 17", "market://details?id=pkg.two"},
        {"pkg.two", "c17%26x", "market://details?id=pkg.two"},
        {"pkg.two", "c\xc3\xa9", "market://details?id=pkg.two"},
        {"pkg", "c17", std::nullopt},
        {"", "", std::nullopt},
        {"pkg..two", "", std::nullopt},
        {"1pkg.two", "", std::nullopt},
        {"pkg.two.", "", std::nullopt},
        {"pkg.two&id=other.app", "", std::nullopt},
        {"pkg.two#x", "", std::nullopt},
        {"pkg.tw\xc3\xb6", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bundleId) + " / " + c.campaignId);
        EXPECT_EQ(StoreLink::StoreUrl(c.bundleId, c.campaignId), c.url);
    }
    // Well formed in every other way, so its 302 characters alone are the reason for the refusal.
    EXPECT_FALSE(StoreLink::IsPackageName("a." + std::string(300, 'b')));
}

// ---- the download handler ----

TEST(ToFileDownloadHandlerTest, WritesThroughItsBufferReplacesAnOldFileAndLeavesNoPartialFile) {
    Engine::Testing::TestWorld test;
    const std::filesystem::path file = test.DataFolder() / "picture.bin";
    WriteFile(file, "old picture");
    // Four bytes, smaller than the chunks below, so that each chunk has to pass through in several
    // pieces. The three handlers use the same buffer one after another.
    const auto buffer = std::make_shared<std::vector<std::uint8_t>>(4);
    const std::string body = "a body of 19 bytes.";
    {
        ToFileDownloadHandler handler(buffer, file, 100);
        EXPECT_TRUE(handler.IsOpen());
        EXPECT_EQ(ReadText(file), "") << "the old file goes at once";
        // A view of the string's own bytes, cut into chunks of 7 and 12; neither is a multiple of
        // the buffer's size, so the last piece of the first chunk is a short one.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()),
                                                  body.size());
        EXPECT_TRUE(handler.ReceiveChunk(bytes.subspan(0, 7)));
        EXPECT_TRUE(handler.ReceiveChunk(bytes.subspan(7)));
        // An empty chunk is answered with false but does not cancel: completion still keeps the
        // whole file.
        EXPECT_FALSE(handler.ReceiveChunk({}));
        handler.Complete();
        EXPECT_EQ(handler.Received(), 19);
        // The bytes go to the file and not to memory, so the handler has no data to return and
        // reports no progress.
        EXPECT_EQ(handler.GetProgress(), 0.0f);
        EXPECT_FALSE(handler.GetData());
    }
    // Read after the handler is gone, which shows that a completed file outlives it.
    EXPECT_EQ(ReadText(file), body);

    {
        ToFileDownloadHandler handler(buffer, file, 100);
        // Accepted but not completed; leaving the block destroys the handler.
        EXPECT_TRUE(handler.ReceiveChunk(std::vector<std::uint8_t>(10, 1)));
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a handler gone before completion deletes its file";

    // The limit itself is allowed: 16 bytes pass and the 17th is refused. Here the file is deleted
    // at the refusal, while the handler still exists, and not when it is destroyed.
    ToFileDownloadHandler limited(buffer, file, 16);
    EXPECT_TRUE(limited.ReceiveChunk(std::vector<std::uint8_t>(16, 1)));
    EXPECT_FALSE(limited.ReceiveChunk(std::vector<std::uint8_t>(1, 1)));
    EXPECT_TRUE(limited.Canceled());
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace Kavora::Testing
