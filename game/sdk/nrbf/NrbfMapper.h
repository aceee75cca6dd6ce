#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/sdk/nrbf/NrbfGraph.h"

namespace Kavora::Nrbf {

// Reads typed records out of a graph: members by name, each checked to hold what the record
// expects (anything else throws Error naming the class and member). Everything it hands out is
// counted against a budget of 64 times the stream's size plus 1 MiB, so that a small stream whose
// references share one large object many times cannot become a huge record.
class Mapper {
public:
    // The elements of a generic list: its _size, and its non-null elements below _size.
    struct ListContent {
        std::int32_t size = 0;
        std::span<const ArrayEntry> entries;
    };

    Mapper(const Graph& graph, std::size_t streamSize);

    // The value of a member, or nullptr when the object's class has no member of that name.
    const Value* Member(const ClassObject& object, std::string_view name) const;

    // Members missing from the class leave `out` as it is.
    void Read(const ClassObject& object, std::string_view name, std::optional<std::string>& out);
    void Read(const ClassObject& object, std::string_view name, bool& out);
    void Read(const ClassObject& object, std::string_view name, std::int32_t& out);
    void Read(const ClassObject& object, std::string_view name, std::int64_t& out);

    // A string or null; `where` names the place in messages.
    std::optional<std::string> StringAt(const Value& value, std::string_view where);
    // A class object of the expected class, or nullptr for null.
    const ClassObject* ClassAt(const Value& value, std::string_view expectedClass,
                               std::string_view where) const;
    // A generic list of the expected class, or none for null.
    std::optional<ListContent> ListAt(const Value& value, std::string_view expectedClass,
                                      std::string_view where);

    // Counts bytes against the budget; throws Error once it is spent.
    void Charge(std::size_t bytes);

    std::string Where(const ClassObject& object, std::string_view member) const;

private:
    const Object* Target(const Value& value, std::string_view where) const;
    const Primitive& PrimitiveMember(const ClassObject& object, const Value& value, std::string_view name,
                                     PrimitiveType type) const;

    const Graph& graph_;
    std::size_t budget_;
};

}  // namespace Kavora::Nrbf
