// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// awaits waits:
//     co_await rt::waitSeconds(1.5f);       // game time: held while the time scale is 0
//     co_await rt::waitRealSeconds(1.0f);   // real time: runs on while the time scale is 0
//     co_await rt::nextFrame();
//     co_await rt::waitUntil([&] { return ready; });
//     co_await rt::endOfFrame();
//     co_await otherRoutine();              // runs another routine to its end
// A wait begun in one frame resumes in a later frame at the earliest (end-of-frame waits
// excepted).
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace rt {

class Component;
class Engine;
class RoutineRunner;

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() { Handle h = handle_; handle_ = nullptr; return h; }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Child, Frame, GameTime, RealTime, Until, EndOfFrame };

// The state of one started routine: its stack of coroutines (the innermost awaited child on
// top) and what it waits for.
class RoutineRunner {
public:
    std::uint64_t id = 0;
    std::string name;
    Component* owner = nullptr;
    Engine* engine = nullptr;
    std::vector<Routine::Handle> stack;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    std::int64_t waitFrame = 0;
    bool stopped = false;
    bool running = false;

    void setWait(WaitKind kind, double seconds = 0);
    void destroyFrames();
};

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitSeconds : WaitBase {
    float seconds;
    bool real;
    void await_suspend(Routine::Handle h) const {
        h.promise().runner->setWait(real ? WaitKind::RealTime : WaitKind::GameTime, seconds);
    }
};

struct WaitFrame : WaitBase {
    WaitKind kind;
    void await_suspend(Routine::Handle h) const { h.promise().runner->setWait(kind); }
};

struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) {
        h.promise().runner->condition = std::move(condition);
        h.promise().runner->setWait(WaitKind::Until);
    }
};

inline WaitSeconds waitSeconds(float s) { return WaitSeconds{{}, s, false}; }
inline WaitSeconds waitRealSeconds(float s) { return WaitSeconds{{}, s, true}; }
inline WaitFrame nextFrame() { return WaitFrame{{}, WaitKind::Frame}; }
inline WaitFrame endOfFrame() { return WaitFrame{{}, WaitKind::EndOfFrame}; }
inline WaitUntil waitUntil(std::function<bool()> c) { return WaitUntil{{}, std::move(c)}; }
inline WaitUntil waitWhile(std::function<bool()> c) {
    return WaitUntil{{}, [c = std::move(c)] { return !c(); }};
}

}  // namespace rt
