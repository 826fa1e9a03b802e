#include "services/wait_extantion.hpp"

#include "runtime/log/log.hpp"


namespace {

rt::Routine waitThenRun(float delay, std::function<void()> action) {
    co_await rt::waitRealSeconds(delay);
    if (action) action();
}

}  // namespace

rt::RoutineHandle WaitExtantion::Wait(rt::Component* mono, float delay, std::function<void()> action) {
    if (!mono) {
        // No component to reach an engine through: the running engine's log hears of it.
        rt::Log::current().error("WaitExtantion.Wait: no component given to own the wait; its action will never run");
        return {};
    }
    return mono->startRoutine(waitThenRun(delay, std::move(action)), "WaitExtantion.Wait");
}
