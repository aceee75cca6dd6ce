// The binary record reader against arbitrary bytes. Any input must either read or throw
// Nrbf::Error; anything else (a crash, a sanitizer report, another exception, an oversized
// allocation, a hang) is a finding. What reads must also survive the writer: the writer takes
// every graph the reader makes, its stream reads back and writes again to the same bytes, and a
// record that decodes encodes to a stream that decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfReader.h"
#include "game/sdk/nrbf/NrbfWriter.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"

namespace {

using Kavora::Nrbf::Error;

template <class Record>
void DecodeAndBack(std::span<const std::uint8_t> bytes) {
    std::optional<Record> record;
    try {
        record = Kavora::Nrbf::Decode<Record>(bytes);
    } catch (const Error&) {
        return;
    }
    if (record && Kavora::Nrbf::Decode<Record>(Kavora::Nrbf::Encode(*record)) != record) {
        std::abort();
    }
}

void ReadAndWrite(std::span<const std::uint8_t> bytes) {
    std::optional<Kavora::Nrbf::Graph> graph;
    try {
        graph = Kavora::Nrbf::Reader::Read(bytes);
    } catch (const Error&) {
        return;
    }
    const std::vector<std::uint8_t> written = Kavora::Nrbf::Writer::Write(*graph);
    if (Kavora::Nrbf::Writer::Write(Kavora::Nrbf::Reader::Read(written)) != written) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ReadAndWrite(bytes);
    DecodeAndBack<Kavora::GameConfig>(bytes);
    DecodeAndBack<std::vector<Kavora::SDK::TrackingEvent>>(bytes);
    return 0;
}
