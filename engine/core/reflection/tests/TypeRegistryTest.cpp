/*
 * Checks the registry's refusals, base links and module bookkeeping on local registries, so the
 * small classes below never enter the engine's own. The refusal cases run from a table that pairs
 * registrations with the message parts they must produce.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Component.h"
#include "engine/core/reflection/RegistrationError.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

class Base : public Component {
public:
    int speed = 0;
};

// Adds no members, so a field found on it must come from its base's entry.
class Derived : public Base {};

class Other : public Component {};

struct Record {
    int count = 0;
};

// Counts components and records together; module names are not included.
std::size_t TypeCount(const TypeRegistry& registry) {
    std::size_t count = 0;
    registry.ForEach([&count](const TypeInfo&) { ++count; });
    registry.ForEachRecord([&count](const RecordInfo&) { ++count; });
    return count;
}

// Each registration a module function could get wrong is refused at once, naming the type.
TEST(TypeRegistryTest, RefusedRegistrationsNameTheType) {
    const struct {
        const char* what;
        std::function<void(TypeRegistry&)> registrations;
        std::vector<std::string> named;
    } cases[] = {
        {"a base class not registered yet",
         [](TypeRegistry& r) { r.Register<Derived, Base>("Derived"); },
         {"Derived derives from", "Base", "not registered yet"}},
        {"a name taken by another class",
         [](TypeRegistry& r) {
             r.Register<Base, Component>("Shared");
             // A different class under the same name, so only the name check can refuse it.
             r.Register<Other, Component>("Shared");
         },
         {"the name Shared is registered twice"}},
        {"a name taken by a record",
         [](TypeRegistry& r) {
             r.RegisterRecord<Record>("Shared");
             r.Register<Other, Component>("Shared");
         },
         {"the name Shared is registered twice (first as a record)"}},
        {"a class registered under a second name",
         [](TypeRegistry& r) {
             r.Register<Base, Component>("First");
             // The name is new here, so the refusal must come from the type check, which reports
             // the earlier name.
             r.Register<Base, Component>("Second");
         },
         {"Second is a class registered already, as First"}},
        {"a record registered twice",
         [](TypeRegistry& r) {
             r.RegisterRecord<Record>("Record");
             // Both name and type repeat. CheckNew tests the name first, so the message speaks of
             // the name.
             r.RegisterRecord<Record>("Record");
         },
         {"the name Record is registered twice"}},
        {"a module before the one it needs",
         [](TypeRegistry& r) { r.RequireModule("game", "engine"); },
         {"the game types need the engine types registered before them"}},
    };
    for (const auto& c : cases) {
        // A fresh registry per case lets several cases use the name Shared without clashing.
        TypeRegistry registry;
        try {
            c.registrations(registry);
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RegistrationError& error) {
            // Each part must appear somewhere in the message; extra text, such as the note about a
            // record, does not matter.
            for (const std::string& part : c.named) {
                EXPECT_THAT(error.what(), HasSubstr(part)) << c.what;
            }
        }
    }
}

TEST(TypeRegistryTest, ABaseRegisteredFirstIsTheDerivedClassesOwnEntry) {
    TypeRegistry registry;
    registry.Register<Base, Component>("Base").Field("speed", &Base::speed);
    registry.Register<Derived, Base>("Derived");
    const TypeInfo* derived = registry.Find("Derived");
    ASSERT_NE(derived, nullptr);
    // Compares addresses: the derived entry must link to the very entry stored for Base, not to an
    // equal one.
    EXPECT_EQ(derived->Base(), registry.Find("Base"));
    // The field was registered on Base only, so finding it proves that the lookup climbs to the
    // base.
    EXPECT_NE(derived->FindField("speed"), nullptr);
    // Registering in a local registry must leave the engine's untouched.
    EXPECT_EQ(TypeRegistry::Instance().Find("Derived"), nullptr);
}

// The engine's module functions register in a valid order on a registry of their own, and a
// second call registers nothing.
TEST(TypeRegistryTest, TheEnginesTypesRegisterOnceWhateverTheCalls) {
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    const std::size_t registered = TypeCount(registry);
    EXPECT_NE(registry.Find("BoxCollider"), nullptr);
    EXPECT_TRUE(registry.HasModule("engine"));
    EXPECT_NO_THROW(RegisterEngineTypes(registry));
    // An unchanged total shows the second call added nothing, beyond merely not throwing.
    EXPECT_EQ(TypeCount(registry), registered);
    // False means the engine's registration had already begun this module. The unknown name on the
    // next line gives true, so the answer depends on the name.
    EXPECT_FALSE(registry.BeginModule("engine/physics"));
    EXPECT_TRUE(registry.BeginModule("engine/something-new"));
}

}  // namespace
}  // namespace Engine::Testing
