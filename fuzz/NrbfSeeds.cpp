// Writes the seed corpus of the binary record fuzzer into the folder given as its argument.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/nrbf/NrbfWriter.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/testing/NrbfBytes.h"

namespace {

using namespace Kavora::Nrbf;
using Testing::NrbfBytes;
using Events = std::vector<Kavora::SDK::TrackingEvent>;

// The `1 in the name says the list type has one type parameter, which the brackets give as a
// string.
constexpr const char* kStringList = "System.Collections.Generic.List`1[[System.String, mscorlib]]";

// Streams made by the game's own writer: a configuration filled in, one with two texts set to none
// and one left at its defaults, then three events, an empty event list and a graph left as
// constructed.
std::vector<std::vector<std::uint8_t>> WriterSeeds() {
    Kavora::GameConfig full;
    full.cfgId = "cfg";
    full.debugCode = "4242";
    full.skipEndLevelAds = true;
    full.adsFrequencyDef = AdsFrequencyDef{};
    full.levelsData = std::vector<std::string>{"Cups_01", "Bottle_01", "Cups_01"};
    Kavora::GameConfig nones;
    // Sets both texts to none outright, so this seed does not depend on what a new configuration
    // holds.
    nones.cfgId.reset();
    nones.debugCode.reset();

    Events events(3);
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].eventName = "level_attempts_" + std::to_string(i + 1);
        events[i].timeInMs = 1700000000000 + static_cast<std::int64_t>(i);
        events[i].id = "session";
        events[i].cfgId = "cfg";
        events[i].appVersion = "0.1.0-1";
        // Only the middle event has a value and a level, so the list holds both forms. The times
        // run 1700000000000, ...001 and ...002.
        if (i == 1) {
            events[i].value = "Cups_01";
            events[i].level = "Cups_01";
        }
    }
    Graph nullRoot;
    return {Encode(full),   Encode(nones),    Encode(Kavora::GameConfig{}),
            Encode(events), Encode(Events{}), Writer::Write(nullRoot)};
}

// Streams laid out record by record, for forms of the format picked by hand. Ids, counts and
// lengths are typed in as numbers, so a change to one record has to be carried to those that refer
// to it.
std::vector<std::vector<std::uint8_t>> HandSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    {
        // No member types: every value a record, references forward and back, nulls in runs.
        NrbfBytes b;
        b.Header(1).Library(3, "Other, Version=2.0.0.0");
        b.Class(RecordType::ClassWithMembers, 1, "Kavora.GameConfig",
                {"cfgId", "debugCode", "skipEndLevelAds", "adsFrequencyDef", "levelsData",
                 "pushNotificationMinLevel"})
            .Int32(3);
        // One value for each of the six members, in the order named above. Ref(2) points back at
        // the string just written, so both texts share it; Ref(10) and Ref(11) point at records
        // that come later.
        b.Str(2, "c").Ref(2).TypedBool(true).Ref(10).Ref(11).TypedInt32(20);
        b.Class(RecordType::ClassWithMembers, 10, "AdsFrequencyDef", {"RetryTime"}).Int32(3).TypedInt32(7);
        b.Class(RecordType::SystemClassWithMembers, 11, kStringList, {"_items", "_size", "_version"});
        // The list's items are the array with id 13, still to come; its size is 2, though that
        // array has 300 slots.
        b.Ref(13).TypedInt32(2).TypedInt32(9);
        // The slots must add up to the length: one string, one null and a run of 298 make 300. The
        // run is too long for the one-byte count that Nulls256 is for.
        b.Record(RecordType::ArraySingleObject).Int32(13).Int32(300).Str(14, "L1").Null().Nulls(298);
        seeds.push_back(b.End().bytes);
    }
    {
        // Events in place inside a BinaryArray, the second reusing the first's class record.
        NrbfBytes b;
        b.Header(1).Library(2, "Other");
        b.Class(RecordType::SystemClassWithMembersAndTypes, 1,
                "System.Collections.Generic.List`1[[Kavora.SDK.TrackingEvent, Other]]",
                {"_items", "_size", "_version"})
            .Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive})
            .String("Kavora.SDK.TrackingEvent[]")
            .Int32(2)
            .Primitive(PrimitiveType::Int32)
            .Primitive(PrimitiveType::Int32);
        // Stands where the value of _items belongs, so the array is written in place and not by
        // reference. It has id 3, one dimension and four slots.
        b.Record(RecordType::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(4);
        b.Byte(static_cast<std::uint8_t>(BinaryType::Class)).String("Kavora.SDK.TrackingEvent").Int32(2);
        b.Class(RecordType::ClassWithMembersAndTypes, 4, "Kavora.SDK.TrackingEvent",
                {"eventName", "timeInMs"})
            .Types({BinaryType::String, BinaryType::Primitive})
            .Primitive(PrimitiveType::Int64)
            .Int32(2);
        // Fills the four slots: event 4 with its members, event 6 that takes its layout from
        // record 4 and so gives only values, and a run of two nulls. Both events share string 5.
        b.Str(5, "open").Int64(11).ClassWithId(6, 4).Ref(5).Int64(12).Nulls256(2);
        // With the array done, the list's other two members follow as bare numbers, _size 2 and
        // _version 2; their types were given up front.
        seeds.push_back(b.Int32(2).Int32(2).End().bytes);
    }
    {
        // Every primitive kind, as typed member values and as arrays.
        NrbfBytes b;
        b.Header(1);
        // Eight members, so exactly eight values must follow before the end: four typed primitives
        // and four arrays.
        b.Class(RecordType::SystemClassWithMembers, 1, "Values", {"a", "b", "c", "d", "e", "f", "g", "h"});
        // The two bytes are the UTF-8 of one character, é, so a char here takes more than one
        // byte.
        b.Record(RecordType::MemberPrimitiveTyped).Primitive(PrimitiveType::Char).Byte(0xC3).Byte(0xA9);
        b.Record(RecordType::MemberPrimitiveTyped).Primitive(PrimitiveType::Decimal).String("1.5");
        // A double of zero is eight zero bytes, the same as a 64-bit zero.
        b.Record(RecordType::MemberPrimitiveTyped).Primitive(PrimitiveType::Double).Int64(0);
        b.Record(RecordType::MemberPrimitiveTyped).Primitive(PrimitiveType::Int16).Byte(1).Byte(0);
        b.Record(RecordType::ArraySinglePrimitive)
            .Int32(2)
            .Int32(2)
            .Primitive(PrimitiveType::Int32)
            .Int32(1)
            .Int32(2);
        b.Record(RecordType::ArraySinglePrimitive)
            .Int32(3)
            .Int32(2)
            .Primitive(PrimitiveType::Char)
            .Byte(65)
            .Byte(66);
        // Two dimensions of length 2 make four elements. They are bytes, so the single number
        // 0x04030201, written low byte first, supplies them as 1, 2, 3, 4.
        b.Record(RecordType::BinaryArray).Int32(4).Byte(2).Int32(2).Int32(2).Int32(2);
        b.Byte(static_cast<std::uint8_t>(BinaryType::Primitive))
            .Primitive(PrimitiveType::Byte)
            .Int32(0x04030201);
        // One dimension of length 2 with a lower bound of 10, so the string and the null sit at
        // indices 10 and 11.
        b.Record(RecordType::BinaryArray).Int32(5).Byte(3).Int32(1).Int32(2).Int32(10);
        b.Byte(static_cast<std::uint8_t>(BinaryType::String)).Str(6, "x").Null();
        seeds.push_back(b.End().bytes);
    }
    return seeds;
}

// A file that cannot be opened gives false too, as writing to a failed stream does nothing.
bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbf-seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    int index = 0;
    // The number runs on across both groups: the writer's six seeds are seed-0 to seed-5 and the
    // three by hand seed-6 to seed-8. A seed put in earlier renames those after it.
    for (const auto& group : {WriterSeeds(), HandSeeds()}) {
        for (const auto& seed : group) {
            if (!Write(folder / ("seed-" + std::to_string(index++) + ".bin"), seed)) {
                std::cerr << "nrbf-seeds: cannot write into " << folder << "\n";
                return 1;
            }
        }
    }
    std::cout << "nrbf-seeds: " << index << " seeds in " << folder.string() << "\n";
    return 0;
}
