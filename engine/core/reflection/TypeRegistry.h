#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/reflection/RecordInfo.h"
#include "engine/core/reflection/TypeInfo.h"

namespace Engine {

template <class C>
class TypeBuilder;
template <class R>
class RecordBuilder;

// The field types the dependency-injection container can fill: Handle<T> for components, T* for
// plain objects (and components, where a handle is not wanted). Bound is the type resolved.
template <class F>
struct InjectedFieldTraits;

template <class T>
struct InjectedFieldTraits<Handle<T>> {
    using Bound = std::remove_const_t<T>;
    static void Set(Handle<T>& field, void* instance) { field = Handle<T>(static_cast<Bound*>(instance)); }
};

template <class T>
struct InjectedFieldTraits<T*> {
    using Bound = std::remove_const_t<T>;
    static void Set(T*& field, void* instance) { field = static_cast<Bound*>(instance); }
};

// The one registry of component classes: their names, base classes, the fields scene data may
// set, the fields to inject, and the methods scene data may call by name. Scene documents,
// instantiate, injection and calls by name all go through it.
//
// Each class has a static RegisterType, defined in its own source file, that registers it:
//   void Spinner::RegisterType(Engine::TypeRegistry& registry) {
//       registry.Register<Spinner, Engine::Component>("Spinner")
//           .Field("speed", &Spinner::speed)
//           .Method("Reverse", &Spinner::Reverse);
//   }
// and each module has one function that calls those of its classes, base classes first (see
// Engine::RegisterEngineTypes). Programs and test mains call the module functions at start-up.
//
// Plain records (structs of data inside fields and lists, and asset types named by asset files)
// register the same way with RegisterRecord:
//   registry.RegisterRecord<GameSceneInfo>("GameSceneInfo").Field("sceneName", &GameSceneInfo::sceneName);
//
// What the registry refuses throws a RegistrationError naming the type: a name registered twice
// (by a component or a record), a class registered twice, a class whose registered base is not
// registered yet.
class TypeRegistry {
public:
    // The engine's registry, which scene data and the world use.
    static TypeRegistry& Instance();
    // A registry of its own, apart from the engine's (to check registrations by themselves).
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Marks the start of a module's registrations: false when that module was registered here
    // already, so that a module function called twice registers nothing the second time.
    bool BeginModule(std::string_view module);
    bool HasModule(std::string_view module) const;
    // Throws a RegistrationError unless `needed` was registered before `module`.
    void RequireModule(std::string_view module, std::string_view needed) const;

    template <class C, class Base>
    TypeBuilder<C> Register(std::string name) {
        static_assert(std::is_base_of_v<Base, C>, "a registered class derives from its registered base");
        std::function<std::unique_ptr<Component>()> create;
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        }
        const TypeInfo* base = nullptr;
        if constexpr (!std::is_same_v<Base, Component>) {
            base = &RegisteredBase(name, typeid(Base));
        }
        const TypeInfo::InstanceCheck isInstance = [](const Component& component) {
            return dynamic_cast<const C*>(&component) != nullptr;
        };
        TypeInfo& added =
            Add(std::make_unique<TypeInfo>(std::move(name), typeid(C), base, create, isInstance));
        added.SetContactHooks(ComponentAccess::ContactHooksOf<C>());
        added.SetFrameHookBits(FrameHooks::Of<C>());
        if (this == &Instance()) {
            TypeLineage::SetRegistered<C>(added.Lineage());
        }
        return TypeBuilder<C>(added);
    }

    template <class R>
    RecordBuilder<R> RegisterRecord(std::string name) {
        static_assert(std::is_class_v<R>, "a record is a class");
        std::function<RecordInfo::NewAsset()> create;
        if constexpr (std::is_base_of_v<Asset, R> && !std::is_abstract_v<R> &&
                      std::is_default_constructible_v<R>) {
            create = [] {
                std::shared_ptr<R> made = std::make_shared<R>();
                void* record = made.get();
                return RecordInfo::NewAsset{std::shared_ptr<Asset>(std::move(made)), record};
            };
        }
        return RecordBuilder<R>(AddRecord(std::make_unique<RecordInfo>(std::move(name), typeid(R), create)));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Component& component) const;
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [name, info] : byName_) {
            visit(*info);
        }
    }

    const RecordInfo* FindRecord(std::string_view name) const;
    const RecordInfo* FindRecord(std::type_index type) const;
    template <class Visit>
    void ForEachRecord(Visit visit) const {
        for (const auto& [name, info] : recordsByName_) {
            visit(*info);
        }
    }

private:
    // The registered base class of the class `derived`, or a RegistrationError naming both.
    const TypeInfo& RegisteredBase(const std::string& derived, std::type_index base) const;
    // Throws a RegistrationError when the name or the C++ type is registered already.
    void CheckNew(const std::string& name, std::type_index type) const;
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    RecordInfo& AddRecord(std::unique_ptr<RecordInfo> info);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    // Hashed: calls by name look a component's type up on every message, and ordering type
    // indices compares their names.
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, std::unique_ptr<RecordInfo>, std::less<>> recordsByName_;
    std::map<std::type_index, RecordInfo*> recordsByType_;
    std::set<std::string, std::less<>> modules_;
};

// Chained registration of one class's fields and methods.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    // Members inherited from a base class are accepted too (`&Base::field`).
    template <class F, class B>
    requires std::is_base_of_v<B, C> TypeBuilder& Field(std::string name, F B::*member) {
        info_->AddField(MakeField(std::move(name), static_cast<F C::*>(member), false));
        return *this;
    }

    // A field the dependency-injection container fills: a Handle<T> or a T* (members inherited
    // from a base class are accepted too).
    template <class F, class B>
    requires std::is_base_of_v<B, C> TypeBuilder& Injected(std::string name, F B::*inherited) {
        using Traits = InjectedFieldTraits<F>;
        const auto member = static_cast<F C::*>(inherited);
        FieldInfo field = MakeField(std::move(name), member, true);
        field.boundType = std::type_index(typeid(typename Traits::Bound));
        field.inject = [member](Component& target, void* instance) {
            Traits::Set(static_cast<C&>(target).*member, instance);
        };
        info_->AddField(std::move(field));
        return *this;
    }

    // A method without arguments the container calls right after filling the injected fields.
    TypeBuilder& InjectMethod(void (C::*method)()) {
        info_->AddInjectMethod([method](Component& target) { (static_cast<C&>(target).*method)(); });
        return *this;
    }

    // A check of the component's scene data for the content validator: the problems it finds,
    // one text each (see TypeInfo::ContentCheck).
    TypeBuilder& Check(std::vector<std::string> (C::*check)() const) {
        info_->AddContentCheck(
            [check](const Component& target) { return (static_cast<const C&>(target).*check)(); });
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        MethodInfo info;
        info.name = std::move(name);
        info.takesArgument = sizeof...(A) == 1;
        info.invoke = [method](Component& target, [[maybe_unused]] const Value& argument) {
            auto& self = static_cast<C&>(target);
            if constexpr (sizeof...(A) == 0) {
                (self.*method)();
            } else {
                (self.*method)(ValueAs<std::remove_cvref_t<A>...>(argument));
            }
        };
        info_->AddMethod(std::move(info));
        return *this;
    }

    const TypeInfo& Info() const { return *info_; }

private:
    template <class F>
    static FieldInfo MakeField(std::string name, F C::*member, bool injected) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = &FieldTypeOf<F>::Get();
        field.address = [member](Component& target) -> void* { return &(static_cast<C&>(target).*member); };
        field.injected = injected;
        return field;
    }

    TypeInfo* info_;
};

// Chained registration of one record type's fields.
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(&info) {}

    // Members inherited from a base record are accepted too (`&Base::field`), so a record that
    // derives from another registers the fields of both.
    template <class F, class B>
    requires std::is_base_of_v<B, R> RecordBuilder& Field(std::string name, F B::*inherited) {
        const auto member = static_cast<F R::*>(inherited);
        RecordFieldInfo field;
        field.name = std::move(name);
        field.type = &FieldTypeOf<F>::Get();
        field.address = [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); };
        info_->AddField(std::move(field));
        return *this;
    }

    const RecordInfo& Info() const { return *info_; }

private:
    RecordInfo* info_;
};

}  // namespace Engine
