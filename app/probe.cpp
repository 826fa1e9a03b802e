/*
 * Drives a component that counts, turns and calls engine services, leaving results in fields that
 * describe publishes by name beside the callable operations. A script can so call an operation and
 * then dump the fields it changed.
 */
#include "app/probe.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/spawn_system_helper.hpp"

namespace app {

void Probe::update() {
    ++frames;
    if (speed != 0) transform().rotate({0, 0, speed * time().deltaTime()});
}

void Probe::Tick() {
    ++ticks;
    engine().store().setInt(storeKey, ticks);
}

void Probe::TickLater(float delay) { invoke("Tick", delay); }

void Probe::Blink(int times) { startRoutine(blinkCo(times), "blinkCo"); }

rt::Routine Probe::blinkCo(int times) {
    // The wait comes before the count, so blinks first rises after about 0.25 s, and a call with 3
    // ends after about 0.75 s. A count of zero or less ends the routine without a wait.
    for (int i = 0; i < times; ++i) {
        co_await rt::waitSeconds(0.25f);
        ++blinks;
    }
}

void Probe::TakeFromPool(float x, float y) {
    if (!poolTemplate) {
        log().warning("Probe on '" + gameObject().path() + "' has no poolTemplate");
        return;
    }
    lastCopy = SpawnSystemHelper::GetNextObject(poolTemplate.get(), true, rt::Vec2{x, y});
}

void Probe::Say(std::string text) { log().info(text); }

void Probe::describe(rt::ComponentClass<Probe>& c) {
    c.field("speed", &Probe::speed)
        .field("frames", &Probe::frames)
        .field("ticks", &Probe::ticks)
        .field("storeKey", &Probe::storeKey)
        .field("poolTemplate", &Probe::poolTemplate)
        .field("lastCopy", &Probe::lastCopy)
        .field("blinks", &Probe::blinks);
    c.op("Tick", &Probe::Tick)
        .op("TickLater", &Probe::TickLater)
        .op("Blink", &Probe::Blink)
        .op("TakeFromPool", &Probe::TakeFromPool)
        .op("Say", &Probe::Say);
}

void registerProbe() {
    // The static initialiser runs once, so calling this again does not register the type twice.
    static const bool done = rt::registerComponent<Probe>("Probe");
    (void)done;
}

}  // namespace app
