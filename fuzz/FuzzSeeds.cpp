// Writes the seed corpora of the fuzz targets (all but the binary record reader's, which
// nrbf-seeds writes): small valid inputs of each kind, made by the game's own writers where it has
// them, into FOLDER/<target>/. fuzz/run.sh adds the content folder's files where they fit.
//
// Sections:
//   writing            the folder of a target and its files
//   JSON answers       configuration, authentication, promotions, events
//   files              the level record, translation tables, sound clips
//   documents          scene documents, desktop settings, push messages, URLs

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/testing/OggFixture.h"
#include "game/ads/CrossPromoResponse.h"
#include "game/level-flow/LevelHash.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/json/JsonText.h"
#include "game/sdk/tracking/TrackingEvent.h"

namespace {

// ---- writing ----

using Bytes = std::vector<std::uint8_t>;
// The seeds of one target by file name.
using Seeds = std::map<std::string, Bytes>;

// The length comes from the view, not from a closing zero, so a zero byte inside a text would stay
// in its seed. No character set is converted: the UTF-8 of the translation tables goes through
// byte for byte.
Bytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Goes through a map, so names within one target must differ: of two entries with one name in a
// braced list, only the first is kept and the other text is dropped without a word.
Seeds TextSeeds(const std::map<std::string, std::string>& texts) {
    Seeds seeds;
    for (const auto& [name, text] : texts) {
        seeds[name] = BytesOf(text);
    }
    return seeds;
}

// Returns false at the first file whose stream has failed, leaving the files before it in place. A
// folder that cannot be made throws instead. Files already in the folder under other names stay,
// so a renamed seed leaves its old copy behind.
bool WriteAll(const std::filesystem::path& folder, const Seeds& seeds) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that did not open is failed already and the write then does nothing, so this
        // one test covers opening as well as writing.
        if (!out) {
            return false;
        }
    }
    return true;
}

// ---- JSON answers ----

std::string PromotionAnswer() {
    // Both promotions go through ToJson, so the seed has the member names the game's own writer
    // uses. The first fills nearly every text; the second leaves most of them empty and has spaces
    // inside its cell size.
    const Kavora::CrossPromoResponse first("https://cdn.test/promo/bubbles.png", "https://track.test/click/1",
                                           "Bubble Parade", "https://track.test/impression/1", "spring-1",
                                           "com.quorvel.bubbleparade", "", "256x256");
    const Kavora::CrossPromoResponse second("", "", "Cups", "", "", "com.example.cups", "42", " 128 x128");
    nlohmann::ordered_json answer = nlohmann::ordered_json::array();
    answer.push_back(first.ToJson());
    answer.push_back(second.ToJson());
    return Kavora::JsonText::Dump(answer);
}

Seeds JsonAnswerSeeds() {
    Kavora::GameConfig full;
    full.cfgId = "spring";
    full.debugCode = "4242";
    full.skipEndLevelAds = true;
    // Sets the definition to its default values, so that this seed has it present, where
    // config-nones.json gives null for the same member.
    full.adsFrequencyDef = AdsFrequencyDef{};
    // L1 stands twice on purpose: the list is a vector, so order and repeats reach the JSON as
    // they are.
    full.levelsData = std::vector<std::string>{"L1", "L2", "Cups_01", "L1"};
    full.pushNotificationMinLevel = 3;
    Kavora::SDK::TrackingEvent event;
    event.eventName = "level_attempts_2";
    event.value = "L2";
    event.timeInMs = 1700000000000;
    event.id = "session-1";
    event.cfgId = "spring";
    event.appVersion = "0.1.0-1";
    return TextSeeds({
        {"config-answer.json", R"({"message":"https://backend.test/files/config/spring.json"})"},
        {"config-answer-none.json", R"({"message":null,"other":1})"},
        {"config-full.json", full.ToJsonText()},
        {"config-nones.json", R"({"cfgId":null,"debugCode":null,"adsFrequencyDef":null,"levelsData":null})"},
        {"auth.json", R"({"kvuid":"ab12-cd34"})"},
        {"auth-odd.json", R"({"KVUID":"a:b"})"},
        {"promotions.json", PromotionAnswer()},
        {"promotions-null.json", "null"},
        {"event.json", event.ToJsonText()},
    });
}

// ---- files ----

Bytes LevelRecord(std::uint16_t version, const std::vector<std::string>& levels, std::size_t cut = 0) {
    // Layout: a 16-bit version, a 16-bit count, then 16 bytes for each level, the low half of its
    // hash first. Three levels thus make 4 + 3 * 16 = 52 bytes.
    Bytes bytes;
    // Puts the low byte first whatever the machine's own order: a version of 1 in two bytes is 01
    // 00. Bits above the bytes asked for are dropped, so a count over 65535 would not fit its
    // field.
    const auto put = [&bytes](std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    put(version, 2);
    put(levels.size(), 2);
    for (const std::string& level : levels) {
        const LevelHash hash = LevelHash::Of(level);
        put(hash.low, 8);
        put(hash.high, 8);
    }
    // The count is written before the cut and still names every level: with two levels and a cut
    // of 5, a record of 36 bytes ends at 31, inside the second hash. A cut must not exceed the
    // record's size, or the unsigned subtraction wraps.
    bytes.resize(bytes.size() - cut);
    return bytes;
}

Seeds LevelRecordSeeds() {
    // Besides whole records there is one with no levels (4 bytes), one that holds the same hash
    // twice under a count of 2, one cut short and one with another version number.
    return {
        {"none.bin", LevelRecord(1, {})},
        {"three.bin", LevelRecord(1, {"L1", "L2", "Cups_01"})},
        {"all.bin", LevelRecord(1, {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "Cups_01",
                                    "Cups_02", "Bottle_01", "Cups_03"})},
        {"twice.bin", LevelRecord(1, {"L4", "L4"})},
        {"cut.bin", LevelRecord(1, {"L1", "L2"}, 5)},
        {"version-0.bin", LevelRecord(0, {"L1"})},
    };
}

Seeds TranslationSeeds() {
    // The second table mixes CRLF and LF line ends, has a blank line, gives the key A twice and
    // ends with a row that is a key alone. The third has no ID column in its header, and its last
    // row has no tab.
    return TextSeeds({
        {"small.tsv",
         "ID\tEN\tSP\tJA\tZH\nLEVEL\tLevel {0}\tNivel {0}\tレベル {0}\t第{0}关\n"
         "L1\tFind it\tBúscalo\t探せ\t找到\nL1 mid\tAgain\tOtra\tもう\t再\nL1 win\tYes!\t¡Sí!\tはい\t是\n"
         "ENDING_PHRASE_1\tGreat!\t¡Genial!\tすごい！\t棒！\n"},
        {"formats.tsv",
         "ID\tEN\nA\t{0,6}|{1,-4}|{2:D3}\r\nB\t{{literal}} {0:0.00}\r\nC\t{3}\r\n\r\nA\tagain\nD\n"},
        {"columns.tsv", "ZH\tEN\nX\tonly two\nY\n"},
    });
}

// A WAV file of one format chunk and one data chunk of `data` bytes of silence.
Bytes WavOf(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
            std::uint32_t data, bool extensible = false) {
    Bytes bytes;
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    const auto tag = [&bytes](std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); };
    // Bytes of one frame over all channels: 2 channels of 24 bits give 6, so the 60 data bytes of
    // extensible.wav are 10 frames.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    // The extensible form adds 24 bytes to the plain 16: a size field of 2, then the 22 bytes that
    // field announces.
    const std::uint32_t format = extensible ? 40 : 16;
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes in all. For alaw.wav it is 4 +
    // 8 + 16 + 8 + 33 = 69, in a file of 77 bytes.
    put(4 + 8 + format + 8 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(format, 4);
    // 0xFFFE marks the extensible form; the real encoding then opens the subformat further down.
    put(extensible ? 0xFFFE : encoding, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * block, 4);
    put(block, 2);
    put(bits, 2);
    if (extensible) {
        // The 22 bytes are the valid bits (2), the channel mask (4) and a 16-byte subformat, made
        // of the encoding and 14 zero bytes.
        put(22, 2);
        put(bits, 2);
        put(0, 4);
        put(encoding, 2);
        bytes.insert(bytes.end(), 14, 0);
    }
    tag("data");
    put(data, 4);
    bytes.insert(bytes.end(), data, 0);
    return bytes;
}

Seeds AudioClipSeeds() {
    // 200 equal samples, written by the engine's own encoder; the other WAV seeds are put together
    // by WavOf, which can also make encodings and widths other than 16-bit samples.
    const std::vector<std::int16_t> samples(200, 1000);
    return {
        {"pcm16.wav", Engine::WavFile::Encode(samples, 22050, 1)},
        {"pcm8-stereo.wav", WavOf(1, 2, 8000, 8, 64)},
        {"float.wav", WavOf(3, 1, 44100, 32, 64)},
        {"alaw.wav", WavOf(6, 1, 8000, 8, 33)},
        {"extensible.wav", WavOf(1, 2, 48000, 24, 60, true)},
        {"mono.ogg", Engine::Testing::OggFixture::Silence(1, 22050, 500)},
        {"stereo.ogg", Engine::Testing::OggFixture::Silence(2, 44100, 2000)},
    };
}

// ---- documents ----

Seeds SceneSeeds() {
    // The larger scene nests children, and has components with and without fields, an inactive
    // object, a disabled component and a template, so that mutations start from each of these
    // forms.
    return TextSeeds({
        {"empty.json", R"({"objects":[]})"},
        {"objects.json", R"({"objects":[{"name":"Main Camera","tag":"MainCamera","layer":5,
"transform":{"position":[0,0,-10],"rotation":15,"scale":[1,2,1]},
"components":[{"type":"Camera","fields":{"halfHeight":5}}]},
{"name":"Ball","id":"ball","active":false,"components":[{"type":"CircleCollider","fields":{"radius":0.5}},
{"type":"Body2D","enabled":false,"fields":{"mass":2}},{"type":"TouchSelectable"},{"type":"TouchDrag"}],
"children":[{"name":"Shadow","components":[{"type":"SpriteRenderer","fields":{"sprite":"art/ui/icon_coin.png","sortingOrder":5}}]}]},
{"name":"Template","template":true,"children":[{"name":"Part"}]}]})"},
    });
}

Seeds DesktopSettingsSeeds() {
    // Both kinds share one corpus because the target writes each input out twice, once as
    // platform.json and once as ads.json.
    return TextSeeds({
        {"platform.json",
         R"({"installedPackages": ["com.example.game"], "offline": false, "advertisingId": "ad-1",
 "country": "FR", "deviceModel": "Desk"})"},
        {"ads.json", R"({"seed": 1, "fillRate": 0.9, "loadLatency": [0.5, 1.5], "adLength": 5, "expiry": 0,
 "bannerRefresh": 30, "showFailureRate": 0, "impressionChannel": "worker",
 "failureTexts": {"noFill": "none", "networkError": "offline", "notInitialized": "early",
                  "notReady": "wait", "playbackError": "broken", "internal": "oops"},
 "reward": {"label": "coins", "amount": 1},
 "impression": {"network": "desktop", "currency": "USD", "precision": "estimated",
                "revenue": {"banner": 0.0002, "interstitial": 0.004, "rewardedVideo": 0.012}}})"},
    });
}

Seeds PushInboxSeeds() {
    // Two of the four are not JSON: a plain line with a CRLF end, and an object cut off inside a
    // string. Another is valid JSON without a title or body.
    return TextSeeds({
        {"notification.json", R"({"title":"Daily gift","body":"Come back for 50 coins"})"},
        {"data-only.json", R"({"campaign":"x","data":{"a":[1,2]}})"},
        {"plain.txt", "Your lives are full\r\n"},
        {"not-json.txt", R"({"body":"cut)"},
    });
}

Seeds UrlSeeds() {
    // {builtin} is written out as it stands; nothing here puts a folder in its place. Two seeds
    // climb out of that folder, one with plain dots and one with the dots percent-encoded.
    return TextSeeds({
        {"picture", "https://cdn.test/promo/bubbles.png"},
        {"loopback", "http://127.0.0.1:8787/files/config/standin-default.json"},
        {"ipv6", "http://[::1]:80/x?y#z"},
        {"user", "HTTPS://User:pw@Host.Test:443/a/b?c=d#e"},
        {"inside", "file://{builtin}/inside.txt"},
        {"up", "file://{builtin}/../secret.txt"},
        {"encoded", "file://localhost{builtin}/%2e%2e/secret.txt"},
        {"link", "file://{builtin}/link.txt"},
        {"store", "market://details?id=com.quorvel.bubbleparade"},
        {"package", "com.example.cups"},
        {"schemeless", "//cdn.test/x.png"},
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz-seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    // The keys become folder names under FOLDER, so each must match the name its target's corpus
    // is looked up by. All seeds are built before the first is written, so an exception while
    // building leaves the folder untouched.
    const std::map<std::string, Seeds> targets = {
        {"json-answers-fuzzer", JsonAnswerSeeds()},
        {"level-record-fuzzer", LevelRecordSeeds()},
        {"translation-fuzzer", TranslationSeeds()},
        {"audio-clip-fuzzer", AudioClipSeeds()},
        {"scene-fuzzer", SceneSeeds()},
        {"desktop-settings-fuzzer", DesktopSettingsSeeds()},
        {"push-inbox-fuzzer", PushInboxSeeds()},
        {"url-fuzzer", UrlSeeds()},
    };
    std::size_t count = 0;
    for (const auto& [target, seeds] : targets) {
        // Ends the run with 1 at the first target that fails; a wrong command line gives 2, so a
        // script can tell them apart.
        if (!WriteAll(folder / target, seeds)) {
            std::cerr << "fuzz-seeds: cannot write into " << (folder / target).string() << "\n";
            return 1;
        }
        count += seeds.size();
    }
    std::cout << "fuzz-seeds: " << count << " seeds for " << targets.size() << " targets in "
              << folder.string() << "\n";
    return 0;
}
