/*
 * Manages the ownership of coroutine frames and records what a routine waits for; an awaited child
 * joins its parent's runner and goes on top of the stack.
 */
#include "runtime/core/routine.hpp"

#include "runtime/core/engine.hpp"

namespace rt {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    RoutineRunner* r = parent.promise().runner;
    // Ownership passes to the stack, so the Routine's destructor leaves this frame alone.
    Handle child = release();
    child.promise().runner = r;
    r->stack.push_back(child);
    r->setWait(WaitKind::Child);
}

void RoutineRunner::setWait(WaitKind kind, double seconds) {
    wait = kind;
    waitFrame = engine->time().frameCount();
    // At time 10, waiting 1.5 seconds gives until = 11.5.
    if (kind == WaitKind::GameTime) until = engine->time().time() + seconds;
    else if (kind == WaitKind::RealTime) until = engine->time().realTime() + seconds;
}

void RoutineRunner::destroyFrames() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    stack.clear();
}

}  // namespace rt
