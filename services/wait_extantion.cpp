#include "services/wait_extantion.hpp"

#include <iostream>

namespace {

rt::Routine waitThenRun(float delay, std::function<void()> action) {
    co_await rt::waitRealSeconds(delay);
    if (action) action();
}

}  // namespace

rt::RoutineHandle WaitExtantion::Wait(rt::Component* mono, float delay, std::function<void()> action) {
    if (!mono) {
        // No component means no engine and no log to reach; the fault must not pass unseen.
        std::cerr << "[error] WaitExtantion.Wait: no component given to own the wait; its action will never run\n";
        return {};
    }
    return mono->startRoutine(waitThenRun(delay, std::move(action)), "WaitExtantion.Wait");
}
