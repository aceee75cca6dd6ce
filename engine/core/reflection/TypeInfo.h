#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/reflection/FieldType.h"
#include "engine/core/reflection/TypeLineage.h"
#include "engine/core/reflection/Value.h"

namespace Engine {

// A field that scene data may set (or that the container injects), reached on a component.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(Component&)> address;
    bool injected = false;
    // Injected fields only: the type the container resolves, and how a resolved instance (a
    // pointer to that type) is stored in the field.
    std::optional<std::type_index> boundType;
    std::function<void(Component&, void* instance)> inject;
};

// A public method that scene data may call by name, with none or one argument.
struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Value&)> invoke;
};

// What the type registry knows of one component class.
class TypeInfo {
public:
    // A check of one component's scene data that only its class can judge (entries of two fields
    // that contradict each other); each problem found is one text. The content validator runs the
    // checks of a component's class and of its bases on every component it builds.
    using ContentCheck = std::function<std::vector<std::string>(const Component&)>;

    // Whether a component is of the class or derives from it, told by a cast.
    using InstanceCheck = bool (*)(const Component&);

    // `base` is the registered base class, or nullptr for a direct component.
    TypeInfo(std::string name, std::type_index type, const TypeInfo* base,
             std::function<std::unique_ptr<Component>()> create, InstanceCheck isInstance = nullptr);

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // The registered base class, or nullptr for a direct component.
    const TypeInfo* Base() const { return base_; }
    bool IsAbstract() const { return !create_; }
    std::unique_ptr<Component> Create() const;

    // Own fields only; ForEachField walks the base classes first.
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
    const FieldInfo* FindField(std::string_view name) const;
    // Searches this class, then its bases.
    const MethodInfo* FindMethod(std::string_view name) const;
    // Constant time: the class and its registered bases form a lineage.
    bool IsA(const TypeInfo& other) const { return lineage_.Includes(other.lineage_); }
    const TypeLineage& Lineage() const { return lineage_; }
    bool IsA(std::string_view typeName) const;
    // The C++ answer to what the lineage answers from the registered bases (false without a check):
    // suites compare both over every registered class, so that no registration names a base that
    // skips a registered class in between.
    bool IsInstance(const Component& component) const {
        return isInstance_ != nullptr && isInstance_(component);
    }

    void AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
    void AddMethod(MethodInfo method) { methods_.push_back(std::move(method)); }
    // Own methods the container calls once the injected fields are filled (it calls those of the
    // base classes first).
    const std::vector<std::function<void(Component&)>>& OwnInjectMethods() const { return injectMethods_; }
    void AddInjectMethod(std::function<void(Component&)> method) {
        injectMethods_.push_back(std::move(method));
    }
    // Own checks only; the validator runs those of the bases too.
    const std::vector<ContentCheck>& OwnContentChecks() const { return contentChecks_; }
    void AddContentCheck(ContentCheck check) { contentChecks_.push_back(std::move(check)); }

    // The contact hooks the class implements (ComponentAccess::ContactHook bits).
    std::uint8_t ContactHooks() const { return contactHooks_; }
    void SetContactHooks(std::uint8_t hooks) { contactHooks_ = hooks; }
    // The per-frame hooks the class implements (FrameHooks bits).
    std::uint8_t FrameHookBits() const { return frameHooks_; }
    void SetFrameHookBits(std::uint8_t hooks) { frameHooks_ = hooks; }

private:
    std::string name_;
    std::type_index type_;
    const TypeInfo* base_;
    TypeLineage lineage_;
    std::function<std::unique_ptr<Component>()> create_;
    InstanceCheck isInstance_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::function<void(Component&)>> injectMethods_;
    std::vector<ContentCheck> contentChecks_;
    std::uint8_t contactHooks_ = 0xFF;
    std::uint8_t frameHooks_ = 0xFF;
};

}  // namespace Engine
