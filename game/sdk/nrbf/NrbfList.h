#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/sdk/nrbf/NrbfGraph.h"

namespace Kavora::Nrbf {

// The runtime's generic list as it is serialised: a system class with the members _items (the
// storage array, as long as the list's capacity, null past the elements), _size (the number of
// elements) and _version (a modification counter, carried, never read).
class List {
public:
    static constexpr std::string_view kItems = "_items";
    static constexpr std::string_view kSize = "_size";
    static constexpr std::string_view kVersion = "_version";

    // The capacity of a list grown one element at a time: none for an empty list, then 4,
    // doubling as needed.
    static std::int32_t Capacity(std::size_t size);

    // Adds a list object of class `className` holding `elements`. `itemsType` is the declared
    // type of _items; `elementType` that of the array's elements.
    static ObjectRef Add(Graph& graph, std::string className, MemberType itemsType, MemberType elementType,
                         std::vector<Value> elements);
};

}  // namespace Kavora::Nrbf
