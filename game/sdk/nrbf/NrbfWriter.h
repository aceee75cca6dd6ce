#pragma once

#include <cstdint>
#include <vector>

#include "game/sdk/nrbf/NrbfGraph.h"

namespace Kavora::Nrbf {

class Sink;

// Writes a record graph as one MS-NRBF stream, laid out as the .NET runtime lays out these files:
// the header (root id 1), the root's record with member names and types and its member values,
// then every object the root reaches, once each and in the order first referenced, each after the
// record that references it. A library is declared just before the first record that names it;
// a string is written in place where it first occurs and referenced by id after; an object of a
// class already written reuses that record's description (ClassWithId); runs of null elements are
// one record. Object ids are renumbered in the order written. Throws Error for an inconsistent
// graph (see Graph::Validate) or text that is not UTF-8.
class Writer {
public:
    static std::vector<std::uint8_t> Write(const Graph& graph);
    // A run of null elements, as one record (none for a count of 0).
    static void WriteNulls(Sink& sink, std::int32_t count);
};

}  // namespace Kavora::Nrbf
