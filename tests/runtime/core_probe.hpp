// Test fixture of the core tests: a component that writes every lifecycle step it receives
// into one shared journal ("Name.step"), with optional hooks so that a test can make it act
// (destroy, deactivate, start routines...) from inside a chosen step.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"

namespace coretest {

std::vector<std::string>& journal();
// The journal lines that start with the given prefix ("A." keeps only A's steps).
std::vector<std::string> journalOf(const std::string& prefix);
void note(const std::string& line);

class CoreProbe : public rt::Component {
public:
    // Written before the object's name when not empty, to tell two probes of one object apart.
    std::string label;
    // Runs after the step of that name was written ("awake", "update", "onDestroy", ...).
    std::map<std::string, std::function<void(CoreProbe&)>> hooks;

    void awake() override { step("awake"); }
    void onEnable() override { step("onEnable"); }
    void start() override { step("start"); }
    void fixedUpdate() override { step("fixedUpdate"); }
    void update() override { step("update"); }
    void lateUpdate() override { step("lateUpdate"); }
    void onDisable() override { step("onDisable"); }
    void onDestroy() override { step("onDestroy"); }
    void Ping() { step("Ping"); }

    std::string who() const { return label.empty() ? gameObject().name() : label; }
    static void describe(rt::ComponentClass<CoreProbe>& c) {
        c.field("label", &CoreProbe::label);
        c.op("Ping", &CoreProbe::Ping);
    }

private:
    void step(const char* name) {
        note(who() + "." + name);
        auto it = hooks.find(name);
        if (it != hooks.end()) it->second(*this);
    }
};

// A world with no assets folder and a muted log.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { journal().clear(); }
    ~CoreTest() override { journal().clear(); }
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};

    CoreProbe* probe(rt::GameObject* o) { return o->addComponent<CoreProbe>(); }
    // A new object with a probe; the probe's awake/onEnable lines are removed from the journal.
    rt::GameObject* probed(const std::string& name, rt::Transform* parent = nullptr, bool active = true) {
        rt::GameObject* o = engine.createObject(name, parent, active);
        probe(o);
        journal().clear();
        return o;
    }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& e : engine.log().pending())
            if (e.level == rt::LogLevel::Error) out.push_back(e.message);
        return out;
    }
};

std::string joined(const std::vector<std::string>& lines);

}  // namespace coretest
