// Tests of the binary record reader and the records decoded from it, on streams built byte by byte.
// The global allocation functions are replaced first, to measure the largest single allocation.
//
// Sections:
//   readable streams  untyped records, references, objects before the root, events in place, a null root
//   rejected streams  a root of another class, members of the wrong kind, malformed records
//   hostile sizes     huge declared counts and shared references allocate nothing large
//   what is ignored   bytes after the message end, assembly names in class names

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfReader.h"
#include "game/sdk/nrbf/NrbfTypeName.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/testing/NrbfBytes.h"

// The largest single allocation while tracking is on: streams must never make the reader
// allocate more than their size accounts for, whatever counts they declare.
namespace {
std::atomic<bool> tracking{false};
std::atomic<std::size_t> largest{0};
}  // namespace

// Every form of the global allocation functions is replaced together: a library path that
// allocates through one form (the temporary buffer of std::stable_sort uses the nothrow one) and
// frees through another must meet the same heap.
namespace {
void* Allocate(std::size_t size) noexcept {
    if (tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace Kavora::Nrbf {
namespace {

using ::testing::HasSubstr;
using Testing::NrbfBytes;
using Events = std::vector<SDK::TrackingEvent>;

constexpr const char* kLibrary = "OtherGame, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kStringList =
    "System.Collections.Generic.List`1[[System.String, System.Private.CoreLib, Version=8.0.0.0, "
    "Culture=neutral, "
    "PublicKeyToken=7cec85d7bea7798e]]";
constexpr const char* kEventList = "System.Collections.Generic.List`1[[Kavora.SDK.TrackingEvent, OtherGame]]";

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

std::size_t LargestAllocation(const std::function<void()>& action) {
    largest = 0;
    tracking = true;
    try {
        action();
    } catch (...) {
        tracking = false;
        throw;
    }
    tracking = false;
    return largest;
}

// ---- readable streams ----

// A configuration as another writer may lay it out: no member types (every value is a record),
// members of AdsFrequencyDef in another order with one unknown, references forward to objects
// that follow and backward to a string already read, the level list's items as an object array
// with a null inside the list and a run of nulls after it, and a list type from another runtime.
NrbfBytes UntypedConfig() {
    NrbfBytes b;
    b.Header(1).Library(3, kLibrary);
    b.Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig",
            {"cfgId", "debugCode", "skipEndLevelAds", "adsFrequencyDef", "levelsData",
             "pushNotificationMinLevel"})
        .Int32(3);
    b.Str(2, "remote-7").Ref(2).TypedBool(true).Ref(10).Ref(11).TypedInt32(20);
    b.Class(RecordType::ClassWithMembers, 10, "AdsFrequencyDef", {"RetryTime", "DelayLoadInt", "Extra"})
        .Int32(3);
    b.TypedInt32(7).TypedInt32(0).Str(12, "ignored");
    b.Class(RecordType::SystemClassWithMembers, 11, kStringList, {"_items", "_size", "_version"});
    b.Ref(13).TypedInt32(3).TypedInt32(9);
    b.Record(RecordType::ArraySingleObject).Int32(13).Int32(6).Str(14, "L1").Null().Ref(2).Nulls256(3);
    b.End();
    return b;
}

TEST(NrbfReaderTest, ReadsRecordsWithoutTypesAndReferencesBothWays) {
    const auto config = Decode<GameConfig>(UntypedConfig().bytes);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->cfgId, "remote-7");
    EXPECT_EQ(config->debugCode, "remote-7");
    EXPECT_TRUE(config->skipEndLevelAds);
    AdsFrequencyDef ads;
    ads.RetryTime = 7;
    ads.DelayLoadInt = 0;
    EXPECT_EQ(config->adsFrequencyDef, ads);
    EXPECT_EQ(config->levelsData, (std::vector<std::string>{"L1", "", "remote-7"}));
    EXPECT_EQ(config->pushNotificationMinLevel, 20);
}

TEST(NrbfReaderTest, ReadsObjectsThatComeBeforeTheRootAndMissingMembersKeepDefaults) {
    NrbfBytes b;
    b.Header(1).Library(2, kLibrary);
    // The level list and its array first, then the root that refers back to them.
    b.Class(RecordType::SystemClassWithMembersAndTypes, 6, kStringList, {"_items", "_size", "_version"})
        .Types({BinaryType::StringArray, BinaryType::Primitive, BinaryType::Primitive})
        .Primitive(PrimitiveType::Int32)
        .Primitive(PrimitiveType::Int32);
    b.Record(RecordType::ArraySingleString)
        .Int32(7)
        .Int32(4)
        .Str(8, "a")
        .Str(9, "b")
        .Str(10, "c")
        .Str(11, "stale");
    b.Int32(3).Int32(4);
    b.Class(RecordType::ClassWithMembersAndTypes, 1, "Kavora.GameConfig", {"levelsData", "skipEndLevelAds"})
        .Types({BinaryType::SystemClass, BinaryType::Primitive})
        .String(kStringList)
        .Primitive(PrimitiveType::Boolean)
        .Int32(2);
    b.Ref(6).Byte(1);
    b.End();

    const auto config = Decode<GameConfig>(b.bytes);
    ASSERT_TRUE(config);
    // Capacity 4, size 3: the slot past the size is not part of the list, whatever it holds.
    EXPECT_EQ(config->levelsData, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(config->skipEndLevelAds);
    EXPECT_EQ(config->cfgId, "localConfig");
    EXPECT_EQ(config->debugCode, "");
    EXPECT_FALSE(config->adsFrequencyDef);
    EXPECT_EQ(config->pushNotificationMinLevel, 15);
}

TEST(NrbfReaderTest, ReadsEventsInPlaceWithClassWithIdAndNullsInsideTheList) {
    NrbfBytes b;
    b.Header(1).Library(2, kLibrary);
    b.Class(RecordType::SystemClassWithMembersAndTypes, 1, kEventList, {"_items", "_size", "_version"})
        .Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive})
        .String("Kavora.SDK.TrackingEvent[]")
        .Int32(2)
        .Primitive(PrimitiveType::Int32)
        .Primitive(PrimitiveType::Int32);
    // _items in place: a BinaryArray of capacity 300 whose elements are written in place too.
    b.Record(RecordType::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(300);
    b.Byte(static_cast<std::uint8_t>(BinaryType::Class)).String("Kavora.SDK.TrackingEvent").Int32(2);
    b.Class(RecordType::ClassWithMembersAndTypes, 4, "Kavora.SDK.TrackingEvent",
            {"eventName", "timeInMs", "level"})
        .Types({BinaryType::String, BinaryType::Primitive, BinaryType::String})
        .Primitive(PrimitiveType::Int64)
        .Int32(2);
    b.Str(5, "open").Int64(11).Null();
    b.Null();
    b.ClassWithId(6, 4).Ref(5).Int64(12).Str(7, "L2");
    b.Nulls(297);
    b.Int32(3).Int32(5);  // _size, _version
    b.End();

    const auto events = Decode<Events>(b.bytes);
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2u);  // the null element is skipped
    EXPECT_EQ((*events)[0].eventName, "open");
    EXPECT_EQ((*events)[0].timeInMs, 11);
    EXPECT_FALSE((*events)[0].level);
    EXPECT_FALSE((*events)[0].value);
    EXPECT_EQ((*events)[1].eventName, "open");
    EXPECT_EQ((*events)[1].timeInMs, 12);
    EXPECT_EQ((*events)[1].level, "L2");
}

TEST(NrbfReaderTest, NullRootIsNone) {
    NrbfBytes b;
    b.Header(0).Null().End();
    EXPECT_FALSE(Decode<GameConfig>(b.bytes));
    EXPECT_FALSE(Decode<Events>(b.bytes));
}

// ---- rejected streams ----

TEST(NrbfReaderTest, RootOfAnotherClassIsRejected) {
    EXPECT_THAT(ErrorOf([&] { Decode<Events>(UntypedConfig().bytes); }),
                HasSubstr("the root is of class Kavora.GameConfig, expected "
                          "System.Collections.Generic.List`1[[Kavora.SDK.TrackingEvent]]"));
    EXPECT_THAT(ErrorOf([&] { Decode<GameConfig>(Encode(Events{})); }),
                HasSubstr("expected Kavora.GameConfig"));
    NrbfBytes text;
    text.Header(1).Str(1, "Kavora.GameConfig").End();
    EXPECT_THAT(ErrorOf([&] { Decode<GameConfig>(text.bytes); }), HasSubstr("the root is a string"));
}

TEST(NrbfReaderTest, MembersOfTheWrongKindAreRejected) {
    NrbfBytes b;
    b.Header(1).Library(2, kLibrary);
    b.Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {"cfgId", "pushNotificationMinLevel"})
        .Int32(2);
    b.Str(2, "ok").TypedBool(true).End();
    EXPECT_THAT(ErrorOf([&] { Decode<GameConfig>(b.bytes); }),
                HasSubstr("Kavora.GameConfig.pushNotificationMinLevel: expected an Int32, found a Boolean"));

    NrbfBytes c;
    c.Header(1).Library(2, kLibrary);
    c.Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {"adsFrequencyDef"}).Int32(2);
    c.Ref(1).End();  // the configuration as its own timings
    EXPECT_THAT(
        ErrorOf([&] { Decode<GameConfig>(c.bytes); }),
        HasSubstr("expected an object of class AdsFrequencyDef, found an object of class Kavora.GameConfig"));
}

TEST(NrbfReaderTest, MalformedStreamsAreRejectedWithAClearError) {
    const auto config = [](const std::function<void(NrbfBytes&)>& members) {
        NrbfBytes b;
        b.Header(1).Library(2, kLibrary);
        b.Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {"cfgId"}).Int32(2);
        members(b);
        return b.End().bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases = {
        {"empty", {}, "does not start with a stream header"},
        {"no header", NrbfBytes().Byte(5).bytes, "does not start with a stream header"},
        {"version",
         NrbfBytes().Record(RecordType::SerializedStreamHeader).Int32(1).Int32(-1).Int32(2).Int32(0).bytes,
         "format version 2.0"},
        {"unknown record", NrbfBytes().Header().Byte(99).bytes, "record type 99 where a top-level record"},
        {"method call", NrbfBytes().Header().Record(RecordType::MethodCall).bytes, "record type 21"},
        {"primitive at top level", NrbfBytes().Header().TypedInt32(1).End().bytes, "record type 8"},
        {"missing root", NrbfBytes().Header(4).Str(1, "x").End().bytes, "root object 4 is not in the stream"},
        {"dangling reference", config([](NrbfBytes& b) { b.Ref(40); }), "names object 40"},
        {"reference to 0", config([](NrbfBytes& b) { b.Ref(0); }), "object id 0"},
        {"duplicate id", config([](NrbfBytes& b) { b.Str(1, "x"); }), "used twice"},
        {"id 0", config([](NrbfBytes& b) { b.Str(0, "x"); }), "object id 0"},
        {"null run in a member", config([](NrbfBytes& b) { b.Nulls256(1); }),
         "record type 13 where a member value"},
        {"end in a member", config([](NrbfBytes& b) { b.End(); }), "record type 11 where a member value"},
        {"not UTF-8", config([](NrbfBytes& b) {
             b.Record(RecordType::BinaryObjectString).Int32(3).Byte(2).Byte(0xC3).Byte(0x28);
         }),
         "not UTF-8"},
        {"overlong length", config([](NrbfBytes& b) {
             b.Record(RecordType::BinaryObjectString).Int32(3);
             b.Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x0F);
         }),
         "does not fit 31 bits"},
        {"unknown class id", NrbfBytes().Header().ClassWithId(1, 7).End().bytes, "reuses object 7"},
        {"undeclared library",
         NrbfBytes()
             .Header()
             .Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {})
             .Int32(9)
             .End()
             .bytes,
         "library 9, which no earlier record declares"},
        {"binary type",
         NrbfBytes().Header().Class(RecordType::SystemClassWithMembersAndTypes, 1, "X", {"a"}).Byte(8).bytes,
         "binary type 8"},
        {"primitive type Null",
         NrbfBytes()
             .Header()
             .Class(RecordType::SystemClassWithMembersAndTypes, 1, "X", {"a"})
             .Types({BinaryType::Primitive})
             .Primitive(PrimitiveType::Null)
             .bytes,
         "primitive type 17"},
        {"null run past the end",
         NrbfBytes()
             .Header()
             .Record(RecordType::ArraySingleObject)
             .Int32(1)
             .Int32(3)
             .Null()
             .Nulls256(3)
             .End()
             .bytes,
         "run of nulls past the end"},
        {"negative length",
         NrbfBytes().Header().Record(RecordType::ArraySingleString).Int32(1).Int32(-1).bytes,
         "negative array length"},
        {"rank 0", NrbfBytes().Header().Record(RecordType::BinaryArray).Int32(1).Byte(2).Int32(0).bytes,
         "rank 0"},
        {"single of rank 2",
         NrbfBytes().Header().Record(RecordType::BinaryArray).Int32(1).Byte(0).Int32(2).bytes, "rank 2"},
        {"array kind", NrbfBytes().Header().Record(RecordType::BinaryArray).Int32(1).Byte(6).bytes,
         "array kind 6"},
        {"list without _size",
         NrbfBytes()
             .Header()
             .Library(2, kLibrary)
             .Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {"levelsData"})
             .Int32(2)
             .Class(RecordType::SystemClassWithMembers, 3, kStringList, {"_items"})
             .Null()
             .End()
             .bytes,
         "the list has no _size"},
        {"list longer than its array",
         NrbfBytes()
             .Header()
             .Library(2, kLibrary)
             .Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {"levelsData"})
             .Int32(2)
             .Class(RecordType::SystemClassWithMembers, 3, kStringList, {"_items", "_size"})
             .Record(RecordType::ArraySingleString)
             .Int32(4)
             .Int32(1)
             .Str(5, "a")
             .TypedInt32(2)
             .End()
             .bytes,
         "a list of 2 elements in an array of 1"},
    };
    // Records nested in place past the depth limit: arrays inside arrays.
    NrbfBytes deep;
    deep.Header();
    for (int i = 1; i <= 40; ++i) {
        deep.Record(RecordType::ArraySingleObject).Int32(i).Int32(1);
    }
    deep.Null();
    cases.push_back({"nested too deep", deep.bytes, "nested deeper than 32"});

    for (const Case& c : cases) {
        EXPECT_THAT(ErrorOf([&] { Decode<GameConfig>(c.bytes); }), HasSubstr(c.message)) << c.name;
    }
}

// ---- hostile sizes ----

TEST(NrbfReaderTest, HugeDeclaredCountsAllocateNothingLarge) {
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::vector<std::uint8_t>> streams = {
        // 2^31 - 1 Int64 values, and as many Chars, in a few bytes
        NrbfBytes()
            .Header()
            .Record(RecordType::ArraySinglePrimitive)
            .Int32(1)
            .Int32(kHuge)
            .Primitive(PrimitiveType::Int64)
            .Int64(1)
            .bytes,
        NrbfBytes()
            .Header()
            .Record(RecordType::ArraySinglePrimitive)
            .Int32(1)
            .Int32(kHuge)
            .Primitive(PrimitiveType::Char)
            .Byte(65)
            .bytes,
        // a class of 2^31 - 1 members, and one of 4000 members (within the limit) with no names
        NrbfBytes()
            .Header()
            .Record(RecordType::SystemClassWithMembers)
            .Int32(1)
            .String("X")
            .Int32(kHuge)
            .bytes,
        NrbfBytes()
            .Header()
            .Record(RecordType::SystemClassWithMembers)
            .Int32(1)
            .String("X")
            .Int32(4000)
            .String("a")
            .bytes,
        // a string of 2^31 - 1 bytes
        NrbfBytes()
            .Header()
            .Record(RecordType::BinaryObjectString)
            .Int32(1)
            .Byte(0xFF)
            .Byte(0xFF)
            .Byte(0xFF)
            .Byte(0xFF)
            .Byte(0x07)
            .bytes,
        // a rectangular array of 65536 x 65536 elements
        NrbfBytes()
            .Header()
            .Record(RecordType::BinaryArray)
            .Int32(1)
            .Byte(2)
            .Int32(2)
            .Int32(65536)
            .Int32(65536)
            .bytes,
        // a level list that claims 2^31 - 1 (null) names: the array is one run of nulls
        NrbfBytes()
            .Header()
            .Library(2, kLibrary)
            .Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig", {"levelsData"})
            .Int32(2)
            .Class(RecordType::SystemClassWithMembers, 3, kStringList, {"_items", "_size"})
            .Record(RecordType::ArraySingleString)
            .Int32(4)
            .Int32(kHuge)
            .Nulls(kHuge)
            .TypedInt32(kHuge)
            .End()
            .bytes,
    };
    for (std::size_t i = 0; i < streams.size(); ++i) {
        std::string error;
        const std::size_t allocated =
            LargestAllocation([&] { error = ErrorOf([&] { Decode<GameConfig>(streams[i]); }); });
        EXPECT_NE(error, "(no error)") << "stream " << i;
        EXPECT_LT(allocated, 64u * 1024u) << "stream " << i << ": " << error;
    }
}

TEST(NrbfReaderTest, SharedReferencesCannotMultiplyAStreamIntoAHugeRecord) {
    // 20000 list elements referring to one event whose name is 100 KB: 200 KB of stream that
    // would be 2 GB of events.
    NrbfBytes b;
    b.Header(1).Library(2, kLibrary);
    b.Class(RecordType::SystemClassWithMembers, 1, kEventList, {"_items", "_size"});
    b.Record(RecordType::ArraySingleObject).Int32(3).Int32(20000);
    b.Class(RecordType::ClassWithMembers, 4, "Kavora.SDK.TrackingEvent", {"eventName"}).Int32(2);
    b.Str(5, std::string(100000, 'x'));
    for (int i = 1; i < 20000; ++i) {
        b.Ref(4);
    }
    b.TypedInt32(20000).End();
    EXPECT_THAT(ErrorOf([&] { Decode<Events>(b.bytes); }), HasSubstr("far more memory"));
}

// ---- what is ignored ----

TEST(NrbfReaderTest, BytesAfterTheEndAreIgnored) {
    std::vector<std::uint8_t> bytes = UntypedConfig().bytes;
    const auto expected = Decode<GameConfig>(bytes);
    for (const std::uint8_t tail : std::vector<std::uint8_t>{0x00, 0x0B, 0xFF}) {
        bytes.insert(bytes.end(), 50, tail);
        EXPECT_EQ(Decode<GameConfig>(bytes), expected);
    }
}

TEST(NrbfReaderTest, ClassNamesCompareWithoutAssemblies) {
    EXPECT_EQ(TypeName::WithoutAssemblies(kStringList), "System.Collections.Generic.List`1[[System.String]]");
    EXPECT_EQ(TypeName::WithoutAssemblies("A`2[[B`1[[C, lc, V=1]], lb],[D[], ld]]"), "A`2[[B`1[[C]]],[D[]]]");
    EXPECT_EQ(TypeName::WithoutAssemblies("Kavora.SDK.TrackingEvent[,], GameCode"),
              "Kavora.SDK.TrackingEvent[,]");
    EXPECT_TRUE(TypeName::Same(kEventList, BinaryRecord<Events>::ListClassName()));
    EXPECT_FALSE(TypeName::Same(kEventList, kStringList));
}

}  // namespace
}  // namespace Kavora::Nrbf
