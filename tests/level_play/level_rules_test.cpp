// The countdown label and the notification rule of the level play controller.
#include <gtest/gtest.h>

#include "level_play/countdown_text.hpp"
#include "level_play/notify_listeners.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"

namespace {

TEST(CountdownText, RoundsAndCarries) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {125.2f, "02:05"}, {119.6f, "02:00"}, {119.4f, "01:59"}, {59.5f, "01:00"},
        {0.5f, "00:00"},   {1.5f, "00:02"},   {2.5f, "00:02"},   {600.0f, "10:00"},
        {3599.7f, "60:00"}, {61.0f, "01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(countdownText(c.seconds), c.text) << c.seconds;
}

struct Ear : rt::Component, IListener {
    static inline int plays = 0;
    static inline int made = 0;
    bool spawnOnPlay = false;
    void IPlay() override {
        ++plays;
        // A listener made during the round must not be told in it.
        if (spawnOnPlay) engine().createObject("Late")->addComponent<Ear>();
        ++made;
    }
    static void describe(rt::ComponentClass<Ear>&) {}
};
RT_REGISTER_COMPONENT(Ear);

TEST(NotifyListeners, ReachesActiveListenersPresentAtTheCall) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    Ear::plays = 0;
    engine.createObject("A")->addComponent<Ear>()->spawnOnPlay = true;
    engine.createObject("B")->addComponent<Ear>();
    engine.createObject("Off", nullptr, false)->addComponent<Ear>();
    EXPECT_EQ(notifyListeners(engine, &IListener::IPlay), 2);
    EXPECT_EQ(Ear::plays, 2);
    // The late listener exists now and hears the next round.
    EXPECT_EQ(notifyListeners(engine, &IListener::IPlay), 3);
}

}  // namespace
