// The registry of component classes: one description per name, found by name and by type.
#include <gtest/gtest.h>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

// Checks that a component class name belongs to the first class registered under it, and that a
// class which was never registered still works as a component. CoreImpostor serves both tests: one
// offers it under the name CoreProbe already holds, the other adds it to an object by type. The
// first test compares entry addresses before and after, so a replaced entry would show even if it
// looked alike.
class CoreImpostor : public rt::Component {
public:
    int x = 0;
    static void describe(rt::ComponentClass<CoreImpostor>& c) { c.field("x", &CoreImpostor::x); }
};

class CoreRegistry : public CoreTest {};

TEST_F(CoreRegistry, ASecondClassUnderATakenNameIsRefusedAndTheFirstStaysWhole) {
    const rt::ClassInfo* before = rt::Registry::global().find("CoreProbe");
    ASSERT_NE(before, nullptr);
    ::testing::internal::CaptureStderr();
    rt::registerComponent<CoreImpostor>("CoreProbe");
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("component class name \"CoreProbe\" is registered twice"), std::string::npos) << said;
    EXPECT_EQ(rt::Registry::global().find("CoreProbe"), before);
    EXPECT_EQ(rt::Registry::global().find(typeid(CoreProbe)), before);
    // The refusal covers the lookup by type as well: the impostor leaves no entry of its own
    // behind.
    EXPECT_EQ(rt::Registry::global().find(typeid(CoreImpostor)), nullptr);

    // Registering the same class again (a set-up function run twice) changes nothing, quietly.
    ::testing::internal::CaptureStderr();
    rt::registerComponent<CoreProbe>("CoreProbe");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(rt::Registry::global().find(typeid(CoreProbe)), before);

    // Adding by name goes through the registry, so this shows that the surviving entry still
    // builds a working CoreProbe.
    rt::GameObject* o = engine.createObject("O");
    rt::Component* c = o->addComponent("CoreProbe");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<CoreProbe*>(c), nullptr);
    EXPECT_EQ(c->typeName(), "CoreProbe");
    EXPECT_TRUE(c->call("Ping"));
}

TEST_F(CoreRegistry, UnregisteredClassStillRunsAndHasAName) {
    rt::GameObject* o = engine.createObject("O");
    auto* c = o->addComponent<CoreImpostor>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->typeName().empty());
    EXPECT_FALSE(c->call("Anything"));
}

}  // namespace
}  // namespace coretest
