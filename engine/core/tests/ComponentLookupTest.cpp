#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Registered: Shape, Circle (a Shape), Leaf (a Shape through the unregistered Middle) and Badge
// (which also carries the plain interface Marked). Unlisted derives from Circle unregistered.
class Shape : public Component {};
class Circle : public Shape {};
class Unlisted : public Circle {};
class Middle : public Shape {};
class Leaf : public Middle {};
class Marked {
public:
    virtual ~Marked() = default;
};
class Badge : public Component, public Marked {};

// Found by their registered lineage, by a cast where either side is not registered, and across
// a second base class.
TEST(ComponentLookupTest, RegisteredAndUnregisteredClassesAreFoundAsByTheirCxxTypes) {
    TestWorld test;
    SceneObject& object = test.GetWorld().CreateObject("Object");
    Shape& shape = object.AddComponent<Shape>();
    Circle& circle = object.AddComponent<Circle>();
    Unlisted& unlisted = object.AddComponent<Unlisted>();
    Leaf& leaf = object.AddComponent<Leaf>();
    Badge& badge = object.AddComponent<Badge>();

    EXPECT_THAT(object.GetComponents<Shape>(), ElementsAre(&shape, &circle, &unlisted, &leaf));
    EXPECT_THAT(object.GetComponents<Circle>(), ElementsAre(&circle, &unlisted));
    EXPECT_THAT(object.GetComponents<const Circle>(), ElementsAre(&circle, &unlisted));
    EXPECT_THAT(object.GetComponents<Unlisted>(), ElementsAre(&unlisted));
    EXPECT_THAT(object.GetComponents<Middle>(), ElementsAre(&leaf));
    EXPECT_THAT(object.GetComponents<Leaf>(), ElementsAre(&leaf));
    EXPECT_THAT(object.GetComponents<Marked>(), ElementsAre(static_cast<Marked*>(&badge)));
    EXPECT_EQ(object.GetComponent<Component>(), &shape);
    EXPECT_EQ(object.GetComponent<Badge>(), &badge);
    EXPECT_EQ(circle.GetComponent<Leaf>(), &leaf);
}

class Counter final : public System {
public:
    explicit Counter(int order) : order_(order) {}
    explicit Counter(World& /*world*/) : order_(0) {}
    int Order() const override { return order_; }

private:
    int order_;
};
class Unused final : public System {};

// A service is found by the type it was added as; of two of one type, the one that runs first.
TEST(ServiceLookupTest, AServiceIsFoundByItsTypeTheEarliestOfTwo) {
    TestWorld test;
    World& world = test.GetWorld();
    EXPECT_EQ(world.GetSystem<Counter>(), nullptr);
    Counter& late = world.AddSystem<Counter>(50);
    EXPECT_EQ(world.GetSystem<Counter>(), &late);
    EXPECT_EQ(&world.SystemOf<Counter>(), &late);
    Counter& early = world.AddSystem<Counter>(-50);
    world.AddSystem<Counter>(-50);
    EXPECT_EQ(world.GetSystem<Counter>(), &early);
    EXPECT_EQ(world.GetSystem<Unused>(), nullptr);
}

}  // namespace

void RegisterComponentLookupTestTypes(TypeRegistry& registry) {
    registry.Register<Shape, Component>("ComponentLookupTest.Shape");
    registry.Register<Circle, Shape>("ComponentLookupTest.Circle");
    registry.Register<Leaf, Shape>("ComponentLookupTest.Leaf");
    registry.Register<Badge, Component>("ComponentLookupTest.Badge");
}

}  // namespace Engine::Testing
