// Operations called by name: messages to every component that lists the operation, argument
// parsing from text, errors, and results.
#include <gtest/gtest.h>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

// The operations store what they are given in the public fields, so a test can see whether an
// operation ran and with which arguments. Together they cover int, float, bool and text
// parameters, text both by reference and by value.
class CoreReceiver : public rt::Component {
public:
    int hits = 0;
    int amount = 0;
    float factor = 0;
    bool flag = false;
    std::string said;
    void Hit() { ++hits; }
    void Damage(int n) { amount = n; }
    void Scale(float f) { factor = f; }
    void Flag(bool b) { flag = b; }
    void Say(const std::string& s) { said = s; }
    // Four parameters of different types show that each argument is read as the type at its own
    // position.
    void Mix(int n, float f, bool b, std::string s) {
        amount = n;
        factor = f;
        flag = b;
        said = s;
    }
    int Twice(int n) { return 2 * n; }
    float Half(float f) { return f / 2; }
    bool Not(bool b) { return !b; }
    std::string Greet(std::string who) { return "hi " + who; }
    // Throws so that the tests can check that the caller catches the exception and logs its text.
    void Fail() { throw std::runtime_error("cannot comply"); }
    static void describe(rt::ComponentClass<CoreReceiver>& c) {
        c.op("Hit", &CoreReceiver::Hit)
            .op("Damage", &CoreReceiver::Damage)
            .op("Scale", &CoreReceiver::Scale)
            .op("Flag", &CoreReceiver::Flag)
            .op("Say", &CoreReceiver::Say)
            .op("Mix", &CoreReceiver::Mix)
            .op("Twice", &CoreReceiver::Twice)
            .op("Half", &CoreReceiver::Half)
            .op("Not", &CoreReceiver::Not)
            .op("Greet", &CoreReceiver::Greet)
            .op("Fail", &CoreReceiver::Fail);
    }
};
RT_REGISTER_COMPONENT(CoreReceiver);

// Another class that also answers "Hit".
class CoreOtherReceiver : public rt::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    static void describe(rt::ComponentClass<CoreOtherReceiver>& c) { c.op("Hit", &CoreOtherReceiver::Hit); }
};
RT_REGISTER_COMPONENT(CoreOtherReceiver);

class CoreMessage : public CoreTest {
protected:
    // The order matters: the engine in the base class is built first, then the object, then the
    // receiver that is added to it.
    rt::GameObject* obj = engine.createObject("Target");
    CoreReceiver* r = obj->addComponent<CoreReceiver>();
};

TEST_F(CoreMessage, SendMessageReachesEveryComponentThatListsTheOperation) {
    auto* r2 = obj->addComponent<CoreReceiver>();
    auto* other = obj->addComponent<CoreOtherReceiver>();
    obj->addComponent<CoreProbe>();  // has no "Hit"
    // The three are both CoreReceivers and the CoreOtherReceiver. Two components of one class each
    // get the message, and the probe is neither called nor counted.
    EXPECT_EQ(obj->sendMessage("Hit"), 3);
    EXPECT_EQ(r->hits, 1);
    EXPECT_EQ(r2->hits, 1);
    EXPECT_EQ(other->hits, 1);
    EXPECT_EQ(obj->sendMessage("NobodyHasThis"), 0);
    EXPECT_TRUE(engine.log().pending().empty()) << "nobody having it is no error";
}

TEST_F(CoreMessage, BroadcastReachesDescendants) {
    rt::GameObject* kid = engine.createObject("Kid", &obj->transform());
    auto* rk = kid->addComponent<CoreOtherReceiver>();
    // Counts r on the object itself and rk on its child. The later message sent to the child
    // reaches rk alone, so r stays at 1.
    EXPECT_EQ(obj->broadcastMessage("Hit"), 2);
    EXPECT_EQ(rk->hits, 1);
    EXPECT_EQ(kid->sendMessage("Hit"), 1);
    EXPECT_EQ(r->hits, 1) << "sendMessage does not go up";
}

TEST_F(CoreMessage, ArgumentsAreParsedFromText) {
    struct Case {
        const char* op;
        std::vector<std::string> args;
        int amount;
        float factor;
        bool flag;
        const char* said;
    };
    const Case cases[] = {
        {"Damage", {"12"}, 12, 0, false, ""},
        {"Damage", {"-3"}, -3, 0, false, ""},
        {"Scale", {"0.25"}, 0, 0.25f, false, ""},
        {"Scale", {"-2"}, 0, -2, false, ""},
        {"Flag", {"true"}, 0, 0, true, ""},
        {"Flag", {"1"}, 0, 0, true, ""},
        {"Say", {"hello world"}, 0, 0, false, "hello world"},
        {"Say", {""}, 0, 0, false, ""},
        {"Mix", {"7", "1.5", "true", "x y"}, 7, 1.5f, true, "x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op + (" " + (c.args.empty() ? "" : c.args[0])));
        r->amount = 0;
        r->factor = 0;
        r->flag = false;
        // Say with an empty text must really set an empty text; starting from "unchanged" tells
        // that apart from an operation that did not run.
        r->said = "unchanged";
        EXPECT_TRUE(r->call(c.op, c.args));
        EXPECT_EQ(r->amount, c.amount);
        EXPECT_EQ(r->factor, c.factor);
        EXPECT_EQ(r->flag, c.flag);
        // op is a plain char pointer, so it is made a string first; == on the pointers would
        // compare addresses, not text.
        if (std::string(c.op) == "Say" || std::string(c.op) == "Mix") {
            EXPECT_EQ(r->said, c.said);
        }
    }
    EXPECT_TRUE(engine.log().pending().empty());
}

// Arguments are all read before the operation runs. In the Mix case "1" and "2" are readable and
// only "maybe" is not, yet amount must stay 42. 99999999999 is made of digits only but does not
// fit a 32-bit int, and for a bool "yes" is refused although "true" and "1" are accepted.
TEST_F(CoreMessage, WrongArgumentsAreReportedAndTheOperationDoesNotRun) {
    struct Case {
        const char* op;
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {"Damage", {}, "Damage on 'Target': Damage takes 1 argument(s), got 0"},
        {"Damage", {"1", "2"}, "Damage takes 1 argument(s), got 2"},
        {"Hit", {"1"}, "Hit takes 0 argument(s), got 1"},
        {"Damage", {"1.5"}, "cannot read argument \"1.5\""},
        {"Damage", {"ten"}, "cannot read argument \"ten\""},
        {"Damage", {"99999999999"}, "cannot read argument \"99999999999\""},
        {"Scale", {"abc"}, "cannot read argument \"abc\""},
        {"Scale", {""}, "cannot read argument \"\""},
        {"Flag", {"yes"}, "cannot read argument \"yes\""},
        {"Mix", {"1", "2", "maybe", "s"}, "cannot read argument \"maybe\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Messages stay pending until drained, so without this a case could pass on the error of
        // an earlier one.
        engine.log().drain();
        r->amount = 42;
        r->hits = 0;
        r->flag = false;
        EXPECT_FALSE(r->call(c.op, c.args));
        EXPECT_TRUE(engine.log().contains(c.error)) << joined(errors());
        EXPECT_EQ(r->amount, 42);
        EXPECT_EQ(r->hits, 0);
        EXPECT_FALSE(r->flag);
    }
    engine.log().drain();
    // The result counts the components that list the operation, even when the arguments could not
    // be read and it did not run.
    EXPECT_EQ(obj->sendMessage("Damage", {"x"}), 1);
    EXPECT_TRUE(engine.log().contains("Damage on 'Target': cannot read argument \"x\"")) << joined(errors());
}

TEST_F(CoreMessage, UnknownOperationIsRefusedByCallWithAnErrorNamingClassOperationAndCaller) {
    EXPECT_FALSE(r->call("Nope", {}, "the test's button"));
    EXPECT_TRUE(engine.log().contains("CoreReceiver on 'Target' has no operation \"Nope\" (called by the test's button)"))
        << joined(errors());
    // The text expected next is also the beginning of the message above, so the old message would
    // satisfy the check if it were still in the log.
    engine.log().drain();
    EXPECT_FALSE(r->call("Nope"));
    EXPECT_TRUE(engine.log().contains("CoreReceiver on 'Target' has no operation \"Nope\"")) << joined(errors());
    engine.log().drain();
    // A message reaches whoever lists the operation; the others are not at fault.
    EXPECT_EQ(obj->sendMessage("Nope"), 0);
    EXPECT_TRUE(engine.log().pending().empty());
}

TEST_F(CoreMessage, OperationsReturnTheirValueAsText) {
    struct Case {
        const char* op;
        std::vector<std::string> args;
        const char* value;
    };
    const Case cases[] = {
        {"Twice", {"21"}, "42"}, {"Half", {"3"}, "1.5"}, {"Not", {"true"}, "false"},
        {"Greet", {"Bob"}, "\"hi Bob\""}, {"Hit", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Goes through the operation's own entry because Component::call() is used here only for
        // success or failure, while OpResult also carries the returned value.
        const rt::OpInfo* op = r->classInfo().op(c.op);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->arity, static_cast<int>(c.args.size()));
        rt::OpResult res = op->call(*r, c.args);
        EXPECT_TRUE(res.ok) << res.error;
        // A returned text comes in quotes, so "hi Bob" has them inside the value, while numbers
        // and bools are plain. An operation that returns nothing gives an empty text.
        EXPECT_EQ(res.value, c.value);
    }
}

TEST_F(CoreMessage, AFaultInsideAnOperationIsLogged) {
    // An operation that throws still counts as reached. The exception stops at the sender and
    // becomes a log entry, which begins with "message" or "call" depending on how the operation
    // was invoked.
    EXPECT_EQ(obj->sendMessage("Fail"), 1);
    EXPECT_TRUE(engine.log().contains("message of CoreReceiver on 'Target' failed: cannot comply")) << joined(errors());
    r->call("Fail");
    EXPECT_TRUE(engine.log().contains("call of CoreReceiver on 'Target' failed: cannot comply"));
}

TEST_F(CoreMessage, DestroyedComponentGetsNoMessage) {
    auto* other = obj->addComponent<CoreOtherReceiver>();
    // No frame runs between this and the message, so being destroyed must shut the component out
    // at once.
    other->destroySelf();
    EXPECT_EQ(obj->sendMessage("Hit"), 1);
    EXPECT_EQ(other->hits, 0);
}

}  // namespace
}  // namespace coretest
