#include "game/sdk/nrbf/NrbfMapper.h"

#include <algorithm>
#include <limits>

#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfList.h"
#include "game/sdk/nrbf/NrbfTypeName.h"

namespace Kavora::Nrbf {
namespace {

constexpr std::size_t kBudgetFactor = 64;
constexpr std::size_t kBudgetSlack = std::size_t{1} << 20;

std::string Describe(const Value& value, const Graph& graph) {
    if (std::holds_alternative<std::monostate>(value)) {
        return "null";
    }
    if (std::holds_alternative<Primitive>(value)) {
        return "a primitive";
    }
    const Object* object = graph.Find(std::get<ObjectRef>(value).id);
    if (object == nullptr) {
        return "nothing";
    }
    if (std::holds_alternative<StringObject>(*object)) {
        return "a string";
    }
    if (std::holds_alternative<ArrayObject>(*object)) {
        return "an array";
    }
    return "an object of class " + graph.ClassOf(std::get<ClassObject>(*object)).name;
}

std::string Label(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "a Boolean";
        case PrimitiveType::Int32:
            return "an Int32";
        case PrimitiveType::Int64:
            return "an Int64";
        default:
            return "a primitive of type " + std::to_string(static_cast<int>(type));
    }
}

}  // namespace

Mapper::Mapper(const Graph& graph, std::size_t streamSize)
    : graph_(graph),
      budget_(streamSize > (std::numeric_limits<std::size_t>::max() - kBudgetSlack) / kBudgetFactor
                  ? std::numeric_limits<std::size_t>::max()
                  : streamSize * kBudgetFactor + kBudgetSlack) {}

const Value* Mapper::Member(const ClassObject& object, std::string_view name) const {
    const auto index = graph_.ClassOf(object).IndexOf(name);
    return index ? &object.members[*index] : nullptr;
}

void Mapper::Read(const ClassObject& object, std::string_view name, std::optional<std::string>& out) {
    if (const Value* value = Member(object, name)) {
        out = StringAt(*value, Where(object, name));
    }
}

void Mapper::Read(const ClassObject& object, std::string_view name, bool& out) {
    if (const Value* value = Member(object, name)) {
        out = *PrimitiveMember(object, *value, name, PrimitiveType::Boolean).AsBoolean();
    }
}

void Mapper::Read(const ClassObject& object, std::string_view name, std::int32_t& out) {
    if (const Value* value = Member(object, name)) {
        out = *PrimitiveMember(object, *value, name, PrimitiveType::Int32).AsInt32();
    }
}

void Mapper::Read(const ClassObject& object, std::string_view name, std::int64_t& out) {
    if (const Value* value = Member(object, name)) {
        out = *PrimitiveMember(object, *value, name, PrimitiveType::Int64).AsInt64();
    }
}

std::optional<std::string> Mapper::StringAt(const Value& value, std::string_view where) {
    const Object* object = Target(value, where);
    if (object == nullptr) {
        return std::nullopt;
    }
    const auto* text = std::get_if<StringObject>(object);
    if (text == nullptr) {
        throw Error(std::string(where) + ": expected a string, found " + Describe(value, graph_));
    }
    Charge(sizeof(std::string) + text->value.size());
    return text->value;
}

const ClassObject* Mapper::ClassAt(const Value& value, std::string_view expectedClass,
                                   std::string_view where) const {
    const Object* object = Target(value, where);
    if (object == nullptr) {
        return nullptr;
    }
    const auto* instance = std::get_if<ClassObject>(object);
    if (instance == nullptr || !TypeName::Same(graph_.ClassOf(*instance).name, expectedClass)) {
        throw Error(std::string(where) + ": expected an object of class " + std::string(expectedClass) +
                    ", found " + Describe(value, graph_));
    }
    return instance;
}

std::optional<Mapper::ListContent> Mapper::ListAt(const Value& value, std::string_view expectedClass,
                                                  std::string_view where) {
    const ClassObject* list = ClassAt(value, expectedClass, where);
    if (list == nullptr) {
        return std::nullopt;
    }
    const Value* sizeValue = Member(*list, List::kSize);
    if (sizeValue == nullptr) {
        throw Error(std::string(where) + ": the list has no " + std::string(List::kSize));
    }
    ListContent content;
    content.size = *PrimitiveMember(*list, *sizeValue, List::kSize, PrimitiveType::Int32).AsInt32();
    const Value* itemsValue = Member(*list, List::kItems);
    const Object* items = itemsValue != nullptr ? Target(*itemsValue, where) : nullptr;
    const auto* array = items != nullptr ? std::get_if<ArrayObject>(items) : nullptr;
    if (content.size < 0 || (items != nullptr && array == nullptr) ||
        (array == nullptr && content.size != 0)) {
        throw Error(std::string(where) + ": a list of " + std::to_string(content.size) +
                    " elements without an array of them");
    }
    if (array == nullptr) {
        return content;
    }
    if (array->lengths.size() != 1 || array->elementType.type == BinaryType::Primitive) {
        throw Error(std::string(where) + ": the list's items are not a single-dimension array of objects");
    }
    if (content.size > array->count) {
        throw Error(std::string(where) + ": a list of " + std::to_string(content.size) +
                    " elements in an array of " + std::to_string(array->count));
    }
    const auto end =
        std::partition_point(array->entries.begin(), array->entries.end(),
                             [&](const ArrayEntry& entry) { return entry.index < content.size; });
    content.entries = std::span<const ArrayEntry>(array->entries.data(),
                                                  static_cast<std::size_t>(end - array->entries.begin()));
    return content;
}

void Mapper::Charge(std::size_t bytes) {
    if (bytes > budget_) {
        throw Error("the records would take far more memory than the stream's size accounts for");
    }
    budget_ -= bytes;
}

std::string Mapper::Where(const ClassObject& object, std::string_view member) const {
    return graph_.ClassOf(object).name + "." + std::string(member);
}

const Object* Mapper::Target(const Value& value, std::string_view where) const {
    if (std::holds_alternative<std::monostate>(value)) {
        return nullptr;
    }
    const auto* ref = std::get_if<ObjectRef>(&value);
    const Object* object = ref != nullptr ? graph_.Find(ref->id) : nullptr;
    if (object == nullptr) {
        throw Error(std::string(where) + ": expected an object, found " + Describe(value, graph_));
    }
    return object;
}

const Primitive& Mapper::PrimitiveMember(const ClassObject& object, const Value& value, std::string_view name,
                                         PrimitiveType type) const {
    const auto* primitive = std::get_if<Primitive>(&value);
    if (primitive == nullptr || primitive->type != type) {
        throw Error(Where(object, name) + ": expected " + Label(type) + ", found " +
                    (primitive != nullptr ? Label(primitive->type) : Describe(value, graph_)));
    }
    return *primitive;
}

}  // namespace Kavora::Nrbf
