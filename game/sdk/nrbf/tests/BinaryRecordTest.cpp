/*
 * Checks the binary encoding of configurations and event lists from several sides: values survive
 * a round trip, the bytes match streams built by hand record by record, and damaged or unwritable
 * input throws. The helpers at the top build samples with repeated strings, absent values and text
 * outside ASCII, which drive the reference and null paths of the writer. The last test compares
 * the events' own codec with the general graph writer and reader, so a change to one side has to
 * be matched on the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfList.h"
#include "game/sdk/nrbf/NrbfReader.h"
#include "game/sdk/nrbf/NrbfWriter.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/testing/NrbfBytes.h"

namespace Kavora::Nrbf {
namespace {

using SDK::TrackingEvent;
using Testing::NrbfBytes;
using Events = std::vector<TrackingEvent>;

// The repeated level name exercises string references, the last name multi-byte UTF-8, and -8 a
// negative number.
GameConfig FullConfig() {
    GameConfig config;
    config.cfgId = "cfg-b";
    config.debugCode = "4242";
    config.skipEndLevelAds = true;
    config.adsFrequencyDef = AdsFrequencyDef{1, 2, 3, 4, 5, 6, 7, -8};
    config.levelsData = std::vector<std::string>{"Cups_01", "Bottle_02", "Cups_01", "Ünïcode 日本"};
    config.pushNotificationMinLevel = 9;
    return config;
}

// Events at even positions have no value or level and those at odd positions share one text in
// both, while id, cfgId and appVersion are the same throughout. That gives nulls, repeats and
// unique names in one list.
Events SomeEvents(int count) {
    Events events;
    for (int i = 0; i < count; ++i) {
        TrackingEvent event;
        event.eventName = "level_attempts_" + std::to_string(i + 1);
        event.value = i % 2 == 0 ? std::optional<std::string>() : std::optional<std::string>("Cups_01");
        event.timeInMs = 1700000000000 + i;
        event.id = "0f8fad5b-d9cb-469f-a165-70867728950e";
        event.cfgId = "cfg-b";
        event.appVersion = "0.1.0-1";
        event.level = event.value;
        events.push_back(event);
    }
    return events;
}

std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    std::size_t count = 0;
    // Built from the byte range, so zero bytes inside the stream do not cut the search short.
    const std::string all(bytes.begin(), bytes.end());
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
        ++count;
    }
    return count;
}

TEST(BinaryRecordTest, ConfigurationsRoundTrip) {
    GameConfig nones;
    nones.cfgId.reset();
    nones.debugCode.reset();
    GameConfig emptyList;
    emptyList.levelsData = std::vector<std::string>{};
    emptyList.adsFrequencyDef = AdsFrequencyDef{};
    for (const GameConfig& config : {FullConfig(), GameConfig{}, nones, emptyList}) {
        EXPECT_EQ(Decode<GameConfig>(Encode(config)), config);
    }
}

TEST(BinaryRecordTest, EventsRoundTripWithTheirNulls) {
    // The counts sit around the points where list capacity grows: 1 leaves three spare slots, 4
    // leaves none, 5 moves to capacity 8 and 9 to 16. Spare slots are nulls in the stream and must
    // not come back as events.
    for (const int count : {0, 1, 4, 5, 9}) {
        const Events events = SomeEvents(count);
        EXPECT_EQ(Decode<Events>(Encode(events)), events) << count << " events";
    }
    TrackingEvent empty;  // every string none, as the queue makes them without value and level
    empty.eventName = "open";
    const auto read = Decode<Events>(Encode(Events{empty}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_FALSE((*read)[0].value);
    EXPECT_FALSE((*read)[0].level);
}

// The layout the .NET runtime gives this graph, record by record.
TEST(BinaryRecordTest, ConfigurationIsWrittenInTheRuntimesLayout) {
    GameConfig config;
    config.debugCode = "";
    config.skipEndLevelAds = true;
    config.adsFrequencyDef = AdsFrequencyDef{};
    config.levelsData = std::vector<std::string>{"a", "b", "a"};

    NrbfBytes e;
    // The library record comes before the root's record but has id 2, because the root took id 1
    // when the header was written.
    e.Header(1).Library(2, kGameLibrary);
    e.Class(RecordType::ClassWithMembersAndTypes, 1, "Kavora.GameConfig",
            {"cfgId", "debugCode", "skipEndLevelAds", "adsFrequencyDef", "levelsData",
             "pushNotificationMinLevel"});
    e.Types({BinaryType::String, BinaryType::String, BinaryType::Primitive, BinaryType::Class,
             BinaryType::SystemClass, BinaryType::Primitive});
    // Extra type details in member order; the two String members have none. The 2 after
    // AdsFrequencyDef is that class's library, and the last 2 is the library of the configuration
    // class itself.
    e.Primitive(PrimitiveType::Boolean).String("AdsFrequencyDef").Int32(2);
    e.String(BinaryRecord<GameConfig>::kLevelListClass).Primitive(PrimitiveType::Int32).Int32(2);
    // The two strings are written in place as 3 and 4. Ids 5 and 6 are given out here, ahead of
    // their records, which follow in that order.
    e.Str(3, "localConfig").Str(4, "").Byte(1).Ref(5).Ref(6).Int32(15);
    e.Class(RecordType::ClassWithMembersAndTypes, 5, "AdsFrequencyDef",
            {"DelayLoadBanner", "DelayLoadRV", "DelayLoadInt", "Interstitial", "RetryTime", "WaitingTime",
             "NumOfRetry", "RetryTimeRV"});
    for (int i = 0; i < 8; ++i) {
        e.Types({BinaryType::Primitive});
    }
    for (int i = 0; i < 8; ++i) {
        e.Primitive(PrimitiveType::Int32);
    }
    // The leading 2 is the library id that closes the class record; the eight default values
    // follow without type bytes.
    e.Int32(2).Int32(0).Int32(0).Int32(30).Int32(90).Int32(10).Int32(10).Int32(3).Int32(5);
    e.Class(RecordType::SystemClassWithMembersAndTypes, 6, BinaryRecord<GameConfig>::kLevelListClass,
            {"_items", "_size", "_version"});
    e.Types({BinaryType::StringArray, BinaryType::Primitive, BinaryType::Primitive});
    e.Primitive(PrimitiveType::Int32).Primitive(PrimitiveType::Int32);
    // Id 7 stands for the item array, followed by the size and the version, both 3 for three
    // names.
    e.Ref(7).Int32(3).Int32(3);
    // Capacity 4 for 3 names; the repeated name refers to its first occurrence.
    e.Record(RecordType::ArraySingleString).Int32(7).Int32(4).Str(8, "a").Str(9, "b").Ref(8).Null();
    e.End();

    EXPECT_EQ(Encode(config), e.bytes);
}

TEST(BinaryRecordTest, EventsAreWrittenInTheRuntimesLayout) {
    TrackingEvent open;
    open.eventName = "open";
    open.timeInMs = 1700000000000;
    open.id = "s1";
    open.cfgId = "localConfig";
    open.appVersion = "0.1.0-1";
    // Copied so that id, cfgId and appVersion repeat and must come out as references in the second
    // event.
    TrackingEvent attempt = open;
    attempt.eventName = "level_attempts_1";
    attempt.value = "L1";
    attempt.timeInMs = 1700000000500;
    attempt.level = "L1";

    NrbfBytes e;
    e.Header(1).Library(2, kGameLibrary);
    e.Class(RecordType::SystemClassWithMembersAndTypes, 1, BinaryRecord<Events>::ListClassName(),
            {"_items", "_size", "_version"});
    e.Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive});
    e.String("Kavora.SDK.TrackingEvent[]")
        .Int32(2)
        .Primitive(PrimitiveType::Int32)
        .Primitive(PrimitiveType::Int32);
    e.Ref(3).Int32(2).Int32(2);
    // Two events give an array of capacity 4. Its elements are of a Class type, so it needs the
    // general array record with type, rank and length.
    e.Record(RecordType::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(4);
    e.Byte(static_cast<std::uint8_t>(BinaryType::Class)).String("Kavora.SDK.TrackingEvent").Int32(2);
    // Both events are referenced before either is written, and the two spare slots become one null
    // run.
    e.Ref(4).Ref(5).Nulls256(2);
    e.Class(RecordType::ClassWithMembersAndTypes, 4, "Kavora.SDK.TrackingEvent",
            {"eventName", "value", "timeInMs", "id", "cfgId", "appVersion", "level"});
    e.Types({BinaryType::String, BinaryType::String, BinaryType::Primitive, BinaryType::String,
             BinaryType::String, BinaryType::String, BinaryType::String});
    e.Primitive(PrimitiveType::Int64).Int32(2);
    e.Str(6, "open").Null().Int64(1700000000000).Str(7, "s1").Str(8, "localConfig").Str(9, "0.1.0-1").Null();
    // The second event names object 4 for its class description, so no member names or types
    // follow.
    e.ClassWithId(5, 4);
    // Here level has the same text as value, so it refers back to string 11 within the same
    // object.
    e.Str(10, "level_attempts_1").Str(11, "L1").Int64(1700000000500).Ref(7).Ref(8).Ref(9).Ref(11);
    e.End();

    EXPECT_EQ(Encode(Events{open, attempt}), e.bytes);
}

TEST(BinaryRecordTest, RepeatedStringsAreWrittenOnceAndReferenced) {
    const auto bytes = Encode(SomeEvents(9));
    EXPECT_EQ(Occurrences(bytes, "0f8fad5b-d9cb-469f-a165-70867728950e"), 1u);
    EXPECT_EQ(Occurrences(bytes, "0.1.0-1"), 1u);
    // One full class record for the events; the others reuse it.
    EXPECT_EQ(Occurrences(bytes, "appVersion"), 1u);
}

TEST(BinaryRecordTest, ListCapacityIsWrittenAndOnlyTheSizeIsRead) {
    GameConfig config;
    config.levelsData = std::vector<std::string>{"a", "b", "c"};
    const Graph graph = Reader::Read(Encode(config));
    const ClassObject* root = graph.RootOfClass("Kavora.GameConfig");
    ASSERT_NE(root, nullptr);
    // Members are looked up by position: 4 is levelsData in the configuration, and in the list 0
    // is the item array and 1 the size.
    const auto& list = std::get<ClassObject>(*graph.Find(std::get<ObjectRef>(root->members[4]).id));
    const auto& items = std::get<ArrayObject>(*graph.Find(std::get<ObjectRef>(list.members[0]).id));
    EXPECT_EQ(items.count, 4);
    EXPECT_EQ(items.entries.size(), 3u);
    EXPECT_EQ(std::get<Primitive>(list.members[1]).AsInt32(), 3);
    EXPECT_EQ(Decode<GameConfig>(Encode(config))->levelsData->size(), 3u);
    // Capacity is 0 for an empty list, then 4, then doubles when exceeded: 5 needs 8 and 9 needs
    // 16.
    for (const auto& [size, capacity] :
         std::vector<std::pair<std::size_t, int>>{{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}}) {
        EXPECT_EQ(List::Capacity(size), capacity) << size;
    }
}

TEST(BinaryRecordTest, ShorterStreamOverTheTailOfALongerOneReadsAsTheShorter) {
    GameConfig longer = FullConfig();
    // Equal fillers share one string, but each repeat still costs a five-byte reference, which
    // makes this stream the longer one.
    longer.levelsData->resize(200, "Filler_level");
    std::vector<std::uint8_t> file = Encode(longer);
    GameConfig shorter;
    shorter.levelsData = std::vector<std::string>{"only"};
    const auto written = Encode(shorter);
    // Guards the copy below against running past the end, and makes sure old bytes remain after
    // the new message end.
    ASSERT_LT(written.size(), file.size());
    std::copy(written.begin(), written.end(), file.begin());
    EXPECT_EQ(Decode<GameConfig>(file), shorter);
}

TEST(BinaryRecordTest, EveryTruncationIsRejected) {
    const std::vector<std::vector<std::uint8_t>> streams = {Encode(FullConfig()), Encode(SomeEvents(3)),
                                                            Encode(GameConfig{})};
    for (const auto& stream : streams) {
        // Lengths run from nothing to one byte short, so a stream lacking just its end record must
        // fail too. Both decoders get every prefix, so a cut stream has to throw even when it
        // holds the other type.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const std::span<const std::uint8_t> prefix(stream.data(), length);
            EXPECT_THROW(Decode<GameConfig>(prefix), Error) << "prefix of " << length << " bytes";
            EXPECT_THROW(Decode<Events>(prefix), Error) << "prefix of " << length << " bytes";
        }
    }
}

TEST(BinaryRecordTest, WritingTextThatIsNotUtf8Fails) {
    GameConfig config;
    // C3 opens a two-byte sequence, but 28 is not a continuation byte.
    config.debugCode = std::string("\xC3\x28");
    EXPECT_THROW(Encode(config), Error);
    Events events = SomeEvents(2);
    // The bad text is in the last member of the last event, so the error must also surface after
    // earlier fields were accepted.
    events[1].level = std::string("\xC3\x28");
    EXPECT_THROW(Encode(events), Error);
}

// The events' encoder writes straight into its buffer and its decoder reads such streams
// straight back: the bytes are those the general writer lays out for the record graph, and the
// events those the general reader and mapper make of them.
TEST(BinaryRecordTest, EventsCodecAgreesWithTheGraphWriterAndReader) {
    Events odd(3);  // every member null, then empty texts, then texts shared across members
    odd[1].eventName = "";
    odd[1].value = "";
    odd[2].eventName = "Ünïcode 日本";
    // The same text in two different members has to become one string and a reference, as it does
    // for id and cfgId below.
    odd[2].value = "Ünïcode 日本";
    odd[2].id = "cfg-b";
    odd[2].cfgId = "cfg-b";
    odd[2].timeInMs = -1;
    // The sizes reach the different null runs. If capacity keeps doubling from 4, 4 events leave
    // no nulls, 3 leave one, 300 leave 212, which fits the one-byte count, and 513 leave 511,
    // which needs the four-byte count.
    const Events cases[] = {
        {}, SomeEvents(1), SomeEvents(3), SomeEvents(4), SomeEvents(5), SomeEvents(300), SomeEvents(513),
        odd};
    for (const Events& events : cases) {
        const std::vector<std::uint8_t> bytes = Encode(events);
        EXPECT_EQ(bytes, Writer::Write(BinaryRecord<Events>::ToGraph(events))) << events.size() << " events";
        EXPECT_EQ(Decode<Events>(bytes), BinaryRecord<Events>::FromGraph(Reader::Read(bytes), bytes.size()));
        EXPECT_EQ(Decode<Events>(bytes), events);
    }
}

}  // namespace
}  // namespace Kavora::Nrbf
