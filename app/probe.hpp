// A small component for the runtime's own scenario tests and the start-up test scene: it counts
// its frames, turns, runs a routine, schedules calls by name, stores a value and takes copies
// from the pool, so that a script can watch every runtime service at work.
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

namespace app {

class Probe : public rt::Component {
public:
    float speed = 0;            // degrees a second about the depth axis
    int frames = 0;             // per-frame steps seen
    int ticks = 0;              // Tick calls seen
    std::string storeKey = "ProbeTicks";
    rt::Ref<rt::GameObject> poolTemplate;
    rt::Ref<rt::GameObject> lastCopy;
    int blinks = 0;

    void update() override;
    void Tick();
    void TickLater(float delay);
    void Blink(int times);
    void TakeFromPool(float x, float y);
    void Say(std::string text);

    static void describe(rt::ComponentClass<Probe>& c);

private:
    rt::Routine blinkCo(int times);
};

void registerProbe();

}  // namespace app
