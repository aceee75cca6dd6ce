// The static helpers under the publisher services, on the running world; the calendar helpers of
// the date texts come first.
//
// Sections:
//   backend requests                     requests with the token and a JSON body, sending, the base URL
//   built-in data files                  the package's data files, read through file:// URLs
//   files of the persistent data folder  whole-file reads and writes, saves found, deleted and loaded
//   time                                 timestamps, durations and the two date patterns, delayed calls
//   general                              random numbers, middle points, children removed, textures, errors

#include "game/sdk/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/core/text/CompositeFormat.h"
#include "engine/core/text/Utf8.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/storage/WholeFile.h"
#include "game/sdk/GameInfo.h"

namespace Kavora {
namespace {

using namespace std::chrono;

// The value truncated towards zero and kept within int32 (NaN gives 0).
int TruncatedInt(double value) {
    // NaN has to be caught first: it compares false with both bounds below and would reach the
    // cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    // The bounds are compared as doubles, which hold every int32 exactly, so the final cast only
    // sees values that fit. Infinities end at the bounds too.
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}

// The calendar reading of a DateTime in UTC. The field types match the conversions in DateText
// (%u, %d, %ld), so change both together.
struct CalendarFields {
    int year;
    unsigned month;
    unsigned day;
    long hours;
    long minutes;
    long seconds;
};

// Splits the value into its day and the time since that day's midnight. floor, unlike a truncating
// cast, rounds down before 1970 as well: -1 ms falls on 1969-12-31 with 23:59:59 as its time,
// never a negative time.
CalendarFields FieldsOf(Utils::DateTime dateTime) {
    const sys_days day = floor<days>(dateTime);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(dateTime - day);
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            static_cast<long>(time.hours().count()),
            static_cast<long>(time.minutes().count()),
            static_cast<long>(time.seconds().count())};
}

// Exactly `count` ASCII digits at `at`, as a number; none otherwise.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // The text's length is not checked here: callers make sure that at + count lies within it.
    // With at most four digits asked for, the value cannot overflow.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "MM/dd/yyyy" at the start of the text; none when it is not a real date of the years 1-9999.
std::optional<sys_days> ParseShortDate(std::string_view text) {
    // The length is tested before the separators so that indexes 2 and 5 exist. Only the first ten
    // characters are looked at; what may follow them is for the caller to decide.
    if (text.size() < 10 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    const auto month = DigitsAt(text, 0, 2);
    const auto day = DigitsAt(text, 3, 2);
    const auto year = DigitsAt(text, 6, 4);
    // Year 0 needs its own test because the calendar type accepts it as a valid year.
    if (!month || !day || !year || *year < 1) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // Catches digits that form no date, such as month 13 or 02/30; 02/29 passes in leap years
    // only.
    if (!date.ok()) {
        return std::nullopt;
    }
    return sys_days(date);
}

// Hands all three numbers to the pattern, which picks them by index and may leave one out, as the
// minutes form in GetTimeString does with {0}.
std::string Formatted(std::string_view format, int a, int b, int c) {
    return Engine::CompositeFormat::Format(format, a, b, c).text;
}

// Shared by both date patterns. Milliseconds are dropped, so a value written and parsed back can
// come out up to 999 ms earlier.
std::string DateText(Utils::DateTime dateTime, bool withTime) {
    const CalendarFields fields = FieldsOf(dateTime);
    char text[64];  // room for any field value, not just calendar ones
    if (withTime) {
        std::snprintf(text, sizeof text, "%02u/%02u/%04d %02ld:%02ld:%02ld", fields.month, fields.day,
                      fields.year, fields.hours, fields.minutes, fields.seconds);
    } else {
        std::snprintf(text, sizeof text, "%02u/%02u/%04d", fields.month, fields.day, fields.year);
    }
    return text;
}

}  // namespace

// ---- backend requests ----

Engine::HttpRequest Utils::GetRequest(std::string URL, std::string method, std::optional<std::string> token,
                                      std::optional<std::vector<std::uint8_t>> bodyRaw, int timeout) {
    Engine::HttpRequest request(std::move(URL), std::move(method));
    if (token) {
        request.SetHeader("Kavora-Token", std::move(*token));
    }
    // A missing and an empty body are treated alike: neither sets a body or a content type, so a
    // plain GET carries no JSON header.
    if (bodyRaw && !bodyRaw->empty()) {
        request.SetBody(std::move(*bodyRaw));
        request.SetHeader("Content-Type", "application/json");
    }
    request.SetTimeout(static_cast<double>(timeout));
    return request;
}

// The request is taken by reference and is not copied here. The download tasks below keep theirs
// as a local of the coroutine, so it lives on across their co_await.
Engine::HttpRequest& Utils::Send(Engine::HttpRequest& request) {
    if (Engine::World* world = Engine::World::Current()) {
        return Engine::HttpClient::Of(*world).Send(request);
    }
    Logger::Error("Utils.Send: no world is running, the request is not sent");
    return request;
}

std::string Utils::DecodeBase64(std::string_view encodeStr) {
    const auto bytes = Engine::Base64::Decode(encodeStr);
    if (!bytes) {
        Logger::Error("DecodeBase64: the text is not Base64");
        return {};
    }
    std::string text;
    text.reserve(bytes->size());
    // Each code point is decoded and encoded again rather than the bytes being copied, so the
    // result is valid UTF-8 even where the input was malformed. A replacement character takes
    // three bytes, so the text may outgrow the reserved size.
    for (const char32_t codePoint : Engine::Utf8::Decode(
             std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
        text += Engine::Utf8::Encode(codePoint);
    }
    return text;
}

std::string Utils::BackendUrl(const GameInfo& gameInfo, std::string_view path) {
    const std::string base = DecodeBase64(gameInfo.apiURL);
    // An empty base is logged but does not stop the call: the caller then gets the path alone.
    // Text that is not Base64 also ends here, after DecodeBase64 has logged its own line.
    if (base.empty()) {
        Logger::Error("The build settings hold no backend URL");
    } else if (Engine::World* world = Engine::World::Current()) {
        // The check needs the world's HTTP client; without a world it is skipped and the URL is
        // still built.
        Engine::HttpClient::Of(*world).CheckBaseUrl(base);
    }
    return base + std::string(path);
}

// ---- built-in data files ----

std::string Utils::StreamingAssetUrl(std::string_view dataPath) {
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        Logger::Error("Utils: no world is running, the built-in data folder is unknown");
        return {};
    }
    return Engine::DataFolders::FileUrl(world->Folders().BuiltIn() / std::filesystem::path(dataPath));
}

// The parameters are taken by value because the task outlives the call: they are kept in the
// coroutine's frame until the download has ended, when a reference to the caller's string might
// dangle.
Engine::Task Utils::GetStreamingAssetText(std::string dataPath, std::function<void(std::string)> callback) {
    Engine::HttpRequest request(StreamingAssetUrl(dataPath), "GET");
    Send(request);
    co_await request;
    // The request's outcome is not tested, so the callback runs after a failed download as well
    // and has to cope with an empty text.
    try {
        if (callback) {
            callback(request.Text());
        }
    } catch (const std::exception& error) {
        LogCaught(error);
    }
}

Engine::Task Utils::GetStreamingAssetData(std::string dataPath,
                                          std::function<void(std::vector<std::uint8_t>)> callback) {
    Engine::HttpRequest request(StreamingAssetUrl(dataPath), "GET");
    Send(request);
    co_await request;
    try {
        if (callback) {
            callback(request.Bytes());
        }
    } catch (const std::exception& error) {
        LogCaught(error);
    }
}

// ---- files of the persistent data folder ----

std::filesystem::path Utils::PersistentPath(std::string_view fileName) {
    Engine::World* world = Engine::World::Current();
    // Throws instead of returning an empty path, which would make file names resolve against the
    // working directory. Callers that must not throw, such as IsSaveFileExist, call it inside
    // their try block.
    if (world == nullptr) {
        throw std::runtime_error("no world is running, the persistent data folder is unknown");
    }
    return world->Folders().Persistent() / std::filesystem::path(fileName);
}

std::vector<std::uint8_t> Utils::ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw std::runtime_error("Cannot read " + path.string() + ": " + error.message());
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaximumFileBytes) {
        throw std::runtime_error("Cannot read " + path.string() + ": the file is too large");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream stream(path, std::ios::binary);
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Reached by a file that could not be opened and by one that shrank after its size was taken,
    // since a short read sets the fail state. An empty file passes and gives an empty vector.
    if (!stream || stream.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return bytes;
}

void Utils::WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    if (path.has_parent_path()) {
        // A failure here does not end the call: the write below decides, and this error is kept
        // only to explain a write that fails.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    const auto failure = Engine::WholeFile::Write(path, bytes);
    if (!failure) {
        return;
    }
    // The reason of a failed rename, or else that of a folder that could not be made.
    if (failure->step == Engine::WholeFile::Step::Replace) {
        error = failure->error;
    }
    throw std::runtime_error("Cannot write " + path.string() + (error ? ": " + error.message() : ""));
}

bool Utils::IsSaveFileExist(std::string_view fileName) {
    try {
        // The error_code overload makes a missing file a plain false. The try block is there for
        // PersistentPath, which throws without a world. A folder of that name also counts as no
        // save file.
        std::error_code error;
        return std::filesystem::is_regular_file(PersistentPath(fileName), error);
    } catch (const std::exception& error) {
        LogCaught(error);
        return false;
    }
}

bool Utils::DeleteSaveFile(std::string_view fileName) {
    try {
        const std::filesystem::path path = PersistentPath(fileName);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return false;
        }
        // remove also answers false without an error when the file vanished after the test above;
        // that counts as a failure too. The exception is caught just below, so it serves to reach
        // the common logging.
        if (!std::filesystem::remove(path, error) || error) {
            throw std::runtime_error("Cannot delete " + path.string() +
                                     (error ? ": " + error.message() : ""));
        }
        return true;
    } catch (const std::exception& error) {
        LogCaught(error);
        return false;
    }
}

std::string Utils::LoadTextFile(const std::filesystem::path& dataPath) {
    // The bytes are taken over unchanged, without any check of the encoding. A missing file, a
    // failed read and an empty file all give the same empty string; use LoadDataFile to tell an
    // empty file apart.
    const auto bytes = LoadDataFile(dataPath);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::optional<std::vector<std::uint8_t>> Utils::LoadDataFile(const std::filesystem::path& dataPath) {
    std::error_code error;
    // A missing file is an ordinary case and stays silent, whereas a file that exists but cannot
    // be read is logged. The caller sees none for both.
    if (!std::filesystem::exists(dataPath, error)) {
        return std::nullopt;
    }
    try {
        return ReadWholeFile(dataPath);
    } catch (const std::exception& failure) {
        LogCaught(failure);
        return std::nullopt;
    }
}

// ---- time ----

std::int64_t Utils::GetTimeStamp() {
    Engine::World* world = Engine::World::Current();
    // The world's clock is preferred so that timestamps agree with the running game; the system
    // clock stands in when there is no world.
    const system_clock::time_point now = world != nullptr ? world->GetTime().Now() : system_clock::now();
    return duration_cast<milliseconds>(now.time_since_epoch()).count();
}

Utils::DateTime Utils::ConvertTimestampToDateTime(double timestamp) {
    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.999 UTC, in seconds from 1970.
    constexpr double kFirst = -62135596800.0;
    constexpr double kLast = 253402300799.999;
    // clamp would let NaN through, as its comparisons are all false, so it is replaced first.
    // Clamping before the multiplication keeps infinities and huge values within what the int64
    // cast can take.
    if (std::isnan(timestamp)) {
        timestamp = 0.0;
    }
    const double seconds = std::clamp(timestamp, kFirst, kLast);
    return DateTime(milliseconds(static_cast<std::int64_t>(std::trunc(seconds * 1000.0))));
}

std::string Utils::GetTimeString(double totalSeconds) {
    // The hour and minute forms are chosen on the whole seconds, so 3599.9 still prints as
    // "59:59".
    const int whole = TruncatedInt(totalSeconds);
    if (whole >= 3600) {
        // The remainder is taken from the double, not from the clamped int. For 3725.8 the hours
        // are 3725 / 3600 = 1 and 125.8 seconds remain: 125 / 60 = 2 minutes and 5.8, cut to 5
        // seconds, giving "1:02:05".
        const double withinHour = std::fmod(totalSeconds, 3600.0);
        return Formatted("{0}:{1:00}:{2:00}", whole / 3600, TruncatedInt(withinHour) / 60,
                         TruncatedInt(std::fmod(withinHour, 60.0)));
    }
    return Formatted("{1}:{2:00}", 0, whole / 60, TruncatedInt(std::fmod(totalSeconds, 60.0)));
}

std::string Utils::ConvertDateTimeToString(DateTime dateTime) {
    return DateText(dateTime, true);
}

bool Utils::TryParseDateTimeExact(std::string_view text, DateTime& result) {
    // The exact length comes first, which keeps every index used below within the text and rules
    // out trailing characters.
    if (text.size() != DATE_TIME_FORMAT.size() || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return false;
    }
    const auto date = ParseShortDate(text);
    const auto hours = DigitsAt(text, 11, 2);
    const auto minutes = DigitsAt(text, 14, 2);
    const auto seconds = DigitsAt(text, 17, 2);
    if (!date || !hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) {
        return false;
    }
    // The result is assigned only once every part has passed, so a failed parse leaves the
    // caller's value as it was.
    result = DateTime(*date) + std::chrono::hours(*hours) + std::chrono::minutes(*minutes) +
             std::chrono::seconds(*seconds);
    return true;
}

std::string Utils::ConvertDateTimeToShortDateString(DateTime dateTime) {
    return DateText(dateTime, false);
}

bool Utils::TryParseShortDateString(std::string_view text, DateTime& result) {
    // ParseShortDate ignores what follows the tenth character, so without this test a date with a
    // time behind it would pass. The result is midnight UTC of that day.
    if (text.size() != SHORT_DATE_FORMAT.size()) {
        return false;
    }
    const auto date = ParseShortDate(text);
    if (!date) {
        return false;
    }
    result = DateTime(*date);
    return true;
}

Engine::Task Utils::DelayRun(float timer, std::function<void()> callback) {
    // Unlike the download tasks, this one does not catch an exception from the callback; it leaves
    // through the task.
    co_await Engine::Delay(timer);
    if (callback) {
        callback();
    }
}

// ---- general ----

int Utils::Random(int paramMin, int paramMax) {
    if (Engine::World* world = Engine::World::Current()) {
        return world->GetRandom().Range(paramMin, paramMax);
    }
    Logger::Error("Utils.Random: no world is running, the lower bound is used");
    return paramMin;
}

Engine::Vector3 Utils::getMiddlePoint(Engine::Vector3 first, Engine::Vector3 second) {
    return (first + second) * 0.5f;
}

Engine::Vector3 Utils::getMiddlePointWithLengh(Engine::Vector3 first, Engine::Vector3 second, float lenght) {
    // Halving overshoots rather than landing on the length: with the points 16 apart and a length
    // of 3, the distance goes 8, 4, 2 and the point at 2 is returned.
    Engine::Vector3 middle = getMiddlePoint(first, second);
    while (Engine::Vector3::Distance(first, middle) > lenght) {
        const Engine::Vector3 closer = getMiddlePoint(first, middle);
        if (closer == middle) {
            break;  // as close as floats get: a length of 0 or less ends here
        }
        middle = closer;
    }
    return middle;
}

void Utils::RemoveAllChildren(Engine::Transform* paramParent, bool paramInstant) {
    if (paramParent == nullptr) {
        return;
    }
    // The children are collected first because destroying them changes the list being walked.
    // Handles are kept instead of pointers: a child that is already gone when its turn comes gives
    // null and is skipped.
    std::vector<Engine::Handle<Engine::SceneObject>> children;
    // Counts down with an unsigned index: the test comes before the decrement, so index 0 is still
    // visited and a parent without children ends at once.
    for (std::size_t i = paramParent->ChildCount(); i-- > 0;) {
        children.emplace_back(paramParent->Child(i)->Object());
    }
    Engine::World& world = paramParent->Object().GetWorld();
    for (const auto& child : children) {
        if (Engine::SceneObject* object = child.Get()) {
            if (paramInstant) {
                world.DestroyImmediate(*object);
            } else {
                // Destroy takes effect only at the end of the frame, so the child is switched off
                // now to be out of play until then.
                object->SetActive(false);
                world.Destroy(*object);
            }
        }
    }
}

void Utils::DestroyChildren(Engine::Transform& tf) {
    Engine::World& world = tf.Object().GetWorld();
    // Works on its own copy of the child list. Plain pointers are enough here because the objects
    // live until the end of the frame; they also stay active until then, unlike in
    // RemoveAllChildren.
    const std::vector<Engine::Transform*> children = tf.Children();
    for (Engine::Transform* child : children) {
        world.Destroy(child->Object());
    }
}

Engine::Task Utils::GetTextureFromURL(std::string url,
                                      std::function<void(std::shared_ptr<Engine::Texture>)> callback) {
    Engine::HttpRequest request(std::move(url), "GET");
    Send(request);
    co_await request;
    // Checked before decoding, so that the body of an error page is not reported as a broken
    // picture.
    if (request.IsNetworkError() || request.IsHttpError()) {
        Logger::Error("[Load Texture Error]" + request.Error());
        co_return;
    }
    std::string error;
    std::shared_ptr<Engine::Texture> texture = Engine::Texture::Decode(request.Bytes(), &error);
    if (!texture) {
        Logger::Error("[Load Texture Error]" + error);
        co_return;
    }
    // Only the callback is guarded here; download and decoding failures have already returned
    // above with their own log lines.
    try {
        if (callback) {
            callback(std::move(texture));
        }
    } catch (const std::exception& failure) {
        LogCaught(failure);
    }
}

void Utils::LogCaught(const std::exception& error) {
    Logger::Error(error.what());
}

}  // namespace Kavora
