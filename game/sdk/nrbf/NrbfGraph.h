#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/sdk/nrbf/NrbfObjects.h"

namespace Kavora::Nrbf {

// One object graph of a binary record stream: the libraries, the class descriptions, the objects
// by id and which of them is the root. The reader fills it from bytes, record mappings fill it
// from records; the writer turns it into bytes.
class Graph {
public:
    // Object and library ids share one range; 0 is no object (a root id of 0 is a null root).
    void SetRootId(std::int32_t id) { rootId_ = id; }
    std::int32_t RootId() const { return rootId_; }

    void AddLibrary(std::int32_t id, std::string name);
    std::int32_t AddLibrary(std::string name);  // under the next free id
    const std::string* LibraryName(std::int32_t id) const;

    std::size_t AddClass(ClassInfo info);
    const ClassInfo& Class(std::size_t index) const { return classes_.at(index); }
    const ClassInfo& ClassOf(const ClassObject& object) const { return Class(object.classIndex); }
    std::size_t ClassCount() const { return classes_.size(); }

    void Add(std::int32_t id, Object object);
    std::int32_t Add(Object object);  // under the next free id
    // A string object under the next free id, as a value; null for none.
    Value AddString(const std::optional<std::string>& value);
    const Object* Find(std::int32_t id) const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // The root object; nullptr for a null root.
    const Object* Root() const;
    // The root as a class object of the expected class (compared without assembly names, see
    // TypeName); nullptr for a null root. Throws Error for a root of another class or kind.
    const ClassObject* RootOfClass(std::string_view expectedClass) const;

    // Throws Error unless every reference names an object of the graph, every class object uses
    // a known class and has one value per member, and every library id used is known.
    void Validate() const;

private:
    void ClaimId(std::int32_t id);
    std::int32_t NextId();
    void ValidateClass(const ClassInfo& info) const;
    void ValidateInstance(std::int32_t id, const ClassObject& object) const;
    void ValidateArray(std::int32_t id, const ArrayObject& array) const;
    void ValidateValue(const Value& value) const;
    void ValidateLibrary(std::int32_t id) const;
    void ValidateType(const MemberType& type) const;

    std::int32_t rootId_ = 0;
    std::int64_t nextId_ = 1;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<ClassInfo> classes_;
    std::unordered_map<std::int32_t, Object> objects_;
};

}  // namespace Kavora::Nrbf
