/*
 * Stores a graph of objects by id, with libraries by id and class descriptions by index, for
 * building and for looking up its root. The Add methods check only the ids; Validate checks
 * everything that links one part to another, and belongs after the graph is complete because a
 * reference may name an object added later. Libraries and objects draw their new ids from one
 * shared counter.
 */
#include "game/sdk/nrbf/NrbfGraph.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/nrbf/NrbfPrimitives.h"
#include "game/sdk/nrbf/NrbfTypeName.h"

namespace Kavora::Nrbf {
namespace {

// Words for the error message in RootOfClass. Whatever is neither a string nor an array is
// reported as a class object, so another kind of object would need its own branch.
std::string KindOf(const Object& object) {
    if (std::holds_alternative<StringObject>(object)) {
        return "a string";
    }
    if (std::holds_alternative<ArrayObject>(object)) {
        return "an array";
    }
    return "a class object";
}

}  // namespace

void Graph::AddLibrary(std::int32_t id, std::string name) {
    if (!libraries_.emplace(id, std::move(name)).second) {
        throw Error("library id " + std::to_string(id) + " is used twice");
    }
    // Claimed after the insertion succeeds, so that ids handed out later stay above one supplied
    // by the caller.
    ClaimId(id);
}

std::int32_t Graph::AddLibrary(std::string name) {
    const std::int32_t id = NextId();
    AddLibrary(id, std::move(name));
    return id;
}

const std::string* Graph::LibraryName(std::int32_t id) const {
    const auto found = libraries_.find(id);
    return found == libraries_.end() ? nullptr : &found->second;
}

// The returned index is what a ClassObject carries as classIndex. Classes are appended at the end,
// so earlier indexes stay valid.
std::size_t Graph::AddClass(ClassInfo info) {
    classes_.push_back(std::move(info));
    return classes_.size() - 1;
}

void Graph::Add(std::int32_t id, Object object) {
    // Zero is reserved: a rootId_ of 0 means a null root.
    if (id == 0) {
        throw Error("object id 0 is not an object");
    }
    if (!objects_.emplace(id, std::move(object)).second) {
        throw Error("object id " + std::to_string(id) + " is used twice");
    }
    ClaimId(id);
}

std::int32_t Graph::Add(Object object) {
    const std::int32_t id = NextId();
    Add(id, std::move(object));
    return id;
}

// No value becomes a null value and adds no object, while an empty string is still an object of
// its own. Every call with a value adds a new object, so equal strings are not shared.
Value Graph::AddString(const std::optional<std::string>& value) {
    if (!value) {
        return std::monostate{};
    }
    return ObjectRef{Add(StringObject{*value})};
}

const Object* Graph::Find(std::int32_t id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : &found->second;
}

// A null root gives nullptr, but a root id that matches no object is an error, so callers can tell
// the two apart.
const Object* Graph::Root() const {
    if (rootId_ == 0) {
        return nullptr;
    }
    const Object* root = Find(rootId_);
    if (root == nullptr) {
        throw Error("the root object " + std::to_string(rootId_) + " is not in the stream");
    }
    return root;
}

// Returns nullptr only for a null root. A string, an array or an object of another class throws,
// so a caller may read the result's members as those of expectedClass.
const ClassObject* Graph::RootOfClass(std::string_view expectedClass) const {
    const Object* root = Root();
    if (root == nullptr) {
        return nullptr;
    }
    const auto* object = std::get_if<ClassObject>(root);
    if (object == nullptr) {
        throw Error("the root is " + KindOf(*root) + ", expected an object of class " +
                    std::string(expectedClass));
    }
    const std::string& name = ClassOf(*object).name;
    if (!TypeName::Same(name, expectedClass)) {
        throw Error("the root is of class " + name + ", expected " + std::string(expectedClass));
    }
    return object;
}

// Classes go first because ValidateInstance indexes memberTypes by member position, which is in
// range only once ValidateClass has found as many types as names.
void Graph::Validate() const {
    for (const ClassInfo& info : classes_) {
        ValidateClass(info);
    }
    for (const auto& [id, object] : objects_) {
        if (const auto* instance = std::get_if<ClassObject>(&object)) {
            ValidateInstance(id, *instance);
        } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
            ValidateArray(id, *array);
        }
    }
}

void Graph::ValidateClass(const ClassInfo& info) const {
    if (info.libraryId) {
        ValidateLibrary(*info.libraryId);
    }
    // A class may come without member types; its instances then have only their member count and
    // the values themselves checked.
    if (!info.memberTypes) {
        return;
    }
    if (info.memberTypes->size() != info.memberNames.size()) {
        throw Error("class " + info.name + " has " + std::to_string(info.memberNames.size()) +
                    " member names but " + std::to_string(info.memberTypes->size()) + " types");
    }
    for (const MemberType& type : *info.memberTypes) {
        ValidateType(type);
    }
}

void Graph::ValidateInstance(std::int32_t id, const ClassObject& object) const {
    // The index must be checked before ClassOf uses it, and the member count before the loop below
    // reads names and types by the same position.
    if (object.classIndex >= classes_.size()) {
        throw Error("object " + std::to_string(id) + " has no class");
    }
    const ClassInfo& info = ClassOf(object);
    if (object.members.size() != info.memberNames.size()) {
        throw Error("object " + std::to_string(id) + " of class " + info.name +
                    " has the wrong number of member values");
    }
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        const Value& value = object.members[i];
        const auto* primitive = std::get_if<Primitive>(&value);
        // A member declared primitive must hold a primitive of exactly that type, so null or a
        // reference fails here. Members of other declared types are not compared with their type.
        if (info.memberTypes && (*info.memberTypes)[i].type == BinaryType::Primitive &&
            (primitive == nullptr || primitive->type != (*info.memberTypes)[i].primitive)) {
            throw Error("member " + info.memberNames[i] + " of class " + info.name +
                        " does not hold a primitive of its type");
        }
        ValidateValue(value);
    }
}

void Graph::ValidateArray(std::int32_t id, const ArrayObject& array) const {
    ValidateType(array.elementType);
    // Lengths of 2 and 3 multiply to 6, which must equal array.count. No lengths, or a negative
    // one, gives -1, and that sticks through the loop. Capping the product at 2^31 keeps the next
    // multiplication within 64 bits: 65536 by 65536 stops at 2147483648 instead of growing
    // further.
    std::int64_t count = array.lengths.empty() ? -1 : 1;
    for (const std::int32_t length : array.lengths) {
        count =
            (length < 0 || count < 0) ? -1 : std::min<std::int64_t>(count * length, std::int64_t{1} << 31);
    }
    // Lower bounds come one per dimension or, for array types without them, not at all.
    const std::size_t bounds = ArrayObject::HasLowerBounds(array.arrayType) ? array.lengths.size() : 0;
    if (count != array.count || array.lowerBounds.size() != bounds) {
        throw Error("array " + std::to_string(id) + " has an inconsistent shape");
    }
    // Primitive elements live in primitiveBytes and never in entries. Three elements of width 4
    // need exactly 12 bytes; a width of 0 means the size cannot be worked out from the count, so
    // it is not checked.
    if (array.elementType.type == BinaryType::Primitive) {
        const std::size_t width = Primitives::FixedWidth(array.elementType.primitive);
        if (!array.entries.empty() ||
            (width != 0 && array.primitiveBytes.size() != width * static_cast<std::size_t>(array.count))) {
            throw Error("array " + std::to_string(id) + " of primitives has the wrong size");
        }
        return;
    }
    // Starting at -1 admits index 0 and refuses negative ones. Indexes must rise strictly but may
    // skip: 0 then 2 passes for a count of 3, while 2 then 2 fails.
    std::int64_t previous = -1;
    for (const ArrayEntry& entry : array.entries) {
        if (entry.index <= previous || entry.index >= array.count) {
            throw Error("array " + std::to_string(id) + " has an element out of order or range");
        }
        previous = entry.index;
        ValidateValue(entry.value);
    }
}

// Adding id 7 makes the next free id at least 8. The sum is taken in 64 bits, so the largest
// 32-bit id moves the counter to 2147483648, which NextId then refuses, instead of overflowing.
void Graph::ClaimId(std::int32_t id) {
    nextId_ = std::max<std::int64_t>(nextId_, static_cast<std::int64_t>(id) + 1);
}

// Does not reserve the id: the counter moves only when the library or object is added, so two
// calls in a row return the same number.
std::int32_t Graph::NextId() {
    if (nextId_ > std::numeric_limits<std::int32_t>::max()) {
        throw Error("no object id is left");
    }
    return static_cast<std::int32_t>(nextId_);
}

// A null value passes both tests. A reference needs its target to exist, but the target's kind is
// not compared with the member or element type.
void Graph::ValidateValue(const Value& value) const {
    if (const auto* primitive = std::get_if<Primitive>(&value);
        primitive != nullptr && !Primitives::IsValue(primitive->type)) {
        throw Error("a primitive value of type " + std::to_string(static_cast<int>(primitive->type)));
    }
    if (const auto* ref = std::get_if<ObjectRef>(&value); ref != nullptr && Find(ref->id) == nullptr) {
        throw Error("a reference names object " + std::to_string(ref->id) +
                    ", which the stream does not hold");
    }
}

void Graph::ValidateLibrary(std::int32_t id) const {
    if (LibraryName(id) == nullptr) {
        throw Error("library " + std::to_string(id) + " is not declared");
    }
}

// A class type must name a declared library. For a primitive array, the primitive checked is that
// of its elements.
void Graph::ValidateType(const MemberType& type) const {
    if (type.type == BinaryType::Class) {
        ValidateLibrary(type.libraryId);
    }
    if ((type.type == BinaryType::Primitive || type.type == BinaryType::PrimitiveArray) &&
        !Primitives::IsValue(type.primitive)) {
        throw Error("a member type names primitive type " + std::to_string(static_cast<int>(type.primitive)));
    }
}

}  // namespace Kavora::Nrbf
