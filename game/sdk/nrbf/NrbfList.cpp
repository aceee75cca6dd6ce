#include "game/sdk/nrbf/NrbfList.h"

#include <limits>
#include <utility>

#include "game/sdk/nrbf/NrbfError.h"

namespace Kavora::Nrbf {

std::int32_t List::Capacity(std::size_t size) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (size > kMax) {
        throw Error("a list of " + std::to_string(size) + " elements is too long to write");
    }
    if (size == 0) {
        return 0;
    }
    std::size_t capacity = 4;
    while (capacity < size) {
        capacity = capacity > kMax / 2 ? kMax : capacity * 2;
    }
    return static_cast<std::int32_t>(capacity);
}

ObjectRef List::Add(Graph& graph, std::string className, MemberType itemsType, MemberType elementType,
                    std::vector<Value> elements) {
    const auto size = static_cast<std::int32_t>(elements.size());
    ArrayObject items;
    items.elementType = std::move(elementType);
    items.count = Capacity(elements.size());
    items.lengths = {items.count};
    for (std::int32_t i = 0; i < size; ++i) {
        auto& element = elements[static_cast<std::size_t>(i)];
        if (!std::holds_alternative<std::monostate>(element)) {
            items.entries.push_back({i, std::move(element)});
        }
    }
    const std::int32_t itemsId = graph.Add(std::move(items));

    ClassInfo info;
    info.name = std::move(className);
    info.memberNames = {std::string(kItems), std::string(kSize), std::string(kVersion)};
    const MemberType int32{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
    info.memberTypes = std::vector<MemberType>{std::move(itemsType), int32, int32};
    const std::size_t classIndex = graph.AddClass(std::move(info));
    // Each element was added once, so the counter stands at the number of elements.
    return ObjectRef{graph.Add(
        ClassObject{classIndex, {ObjectRef{itemsId}, Primitive::Int32(size), Primitive::Int32(size)}})};
}

}  // namespace Kavora::Nrbf
