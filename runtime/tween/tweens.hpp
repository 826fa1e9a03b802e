// Tweens: values of scene objects moved from a start to an end over a time, on a curve —
// positions (whole or one axis), local scale (whole or one axis), a sprite's colour or alpha,
// and any float or vector reached through a getter and a setter (an image's fill amount, a
// material value, an interface element's anchored position) — and punches: a value shaken
// about where it is and brought back to it.
//
//   rt::Tweens::of(engine).scale(obj, {1.2f, 1.2f, 1}, 0.25f).ease(rt::Ease::OutQuad).delay(0.1f)
//       .onComplete([] { ... });
//
// When values change: the system advances every tween once a frame, in the engine's end of
// frame (after the late steps and the destruction pass, before drawing), so a frame draws the
// values of its own tweens. Per-frame steps therefore see the values of the previous frame.
// A tween started during a frame's steps applies its start value at the end of that frame and
// moves from the next one; one started between frames, or by a tween's callback, first shows
// (one step in) at the end of the next frame.
//
// Rules:
//   - from: the value when the tween begins (after its delay), unless given with from();
//     an explicit from is also applied only when the tween begins.
//   - time: game time (held while the time scale is 0) unless realTime() is asked; the delay
//     runs on the same clock as the tween.
//   - loops(n): the tween plays n times (1 = once, the default; -1 = forever). Restart loops
//     jump back to the start value; ping-pong loops play forward and backward, each leg one
//     play, so loops(2, PingPong) goes there and back. The curve is mirrored on backward legs.
//   - the end: the last play ends on its exact end value (the to value, or the start value
//     after an even number of ping-pong legs), then the update callback, then the completion
//     callback runs, once. Callbacks may start, cancel or chain tweens and destroy objects.
//   - the object: a tween on an inactive object (or one under an inactive parent) pauses —
//     neither its delay nor its time runs — and goes on when the object is active again. A
//     tween whose object (or sprite renderer) is destroyed ends quietly: no further value,
//     no callbacks. Value tweens may have no object at all; they run until they end or are
//     cancelled, across scene loads too.
//   - punches: the value swings `vibrato` times about its start, first by the whole punch in
//     its direction, then alternately back (scaled by the elasticity, 0 … 1) and forth, each
//     swing smaller as the punch dies away, and ends exactly on the start value.
//   - two tweens of one value both run; the one started later wins each frame. To replace a
//     tween, cancel the first one (cancel(id) or cancelAll(obj)).
//   - a callback that throws is logged (with the tween's object) and the tween system goes on.
//
// Handles (rt::Tween) are small values: an id and the system. They stay safe to use after
// their tween ended (the calls do nothing) but not after the engine is gone.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/tween/ease.hpp"

namespace rt {

class SpriteRenderer;
class Tweens;

using TweenId = std::uint64_t;

enum class LoopMode { Restart, PingPong };

// A handle on one tween, for the fluent set-up and for cancelling. Id 0 is no tween (what a
// tween that could not start returns).
class Tween {
public:
    Tween() = default;
    Tween(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}

    TweenId id() const { return id_; }
    // Still running (waiting for its delay and paused included).
    bool isActive() const;

    Tween& ease(Ease e);
    Tween& delay(float seconds);
    Tween& loops(int count, LoopMode mode = LoopMode::Restart);
    // Runs on real time: a time scale of 0 does not hold it.
    Tween& realTime(bool on = true);
    // Explicit start values, for the kinds of value they fit (a float for an axis, an alpha
    // or a plain value; a Vec3 for positions and scale; a Color for a colour).
    Tween& from(float value);
    Tween& from(Vec3 value);
    Tween& from(Color value);
    // Runs after every frame in which the tween applied a value.
    Tween& onUpdate(std::function<void()> callback);
    // Runs once, after the last play; never for a cancelled tween or a destroyed object.
    Tween& onComplete(std::function<void()> callback);
    // Ends the tween where it is; with complete, it jumps to its end value and runs its
    // completion callback first.
    void cancel(bool complete = false);

private:
    Tweens* owner_ = nullptr;
    TweenId id_ = 0;
};

class Tweens final : public EngineSystem {
public:
    // Adds the system to the engine once; later calls return the same one.
    static Tweens& install(Engine& engine);
    // The installed system, installed on first use.
    static Tweens& of(Engine& engine);

    explicit Tweens(Engine& engine);
    ~Tweens() override;

    // ---- starting (a null or destroyed object is logged and gives an inactive handle)
    Tween move(Ref<GameObject> obj, Vec3 to, float duration);       // world position
    Tween moveLocal(Ref<GameObject> obj, Vec3 to, float duration);  // local position
    Tween scale(Ref<GameObject> obj, Vec3 to, float duration);      // local scale
    Tween scale(Ref<GameObject> obj, float to, float duration);     // uniform local scale (x, y and z)
    Tween scaleX(Ref<GameObject> obj, float to, float duration);
    Tween scaleY(Ref<GameObject> obj, float to, float duration);
    // One axis of the world or local position (0 x, 1 y, 2 z); the other axes are left alone,
    // so two axis tweens of one object combine.
    Tween moveX(Ref<GameObject> obj, float to, float duration) { return moveAxis(obj, 0, to, duration, false); }
    Tween moveY(Ref<GameObject> obj, float to, float duration) { return moveAxis(obj, 1, to, duration, false); }
    Tween moveLocalX(Ref<GameObject> obj, float to, float duration) { return moveAxis(obj, 0, to, duration, true); }
    Tween moveLocalY(Ref<GameObject> obj, float to, float duration) { return moveAxis(obj, 1, to, duration, true); }
    Tween moveAxis(Ref<GameObject> obj, int axis, float to, float duration, bool local);
    // A sprite's tint: the object's first SpriteRenderer, or the one given.
    Tween color(Ref<GameObject> obj, Color to, float duration);
    Tween color(SpriteRenderer* renderer, Color to, float duration);
    // Only the alpha of the tint.
    Tween alpha(Ref<GameObject> obj, float to, float duration);
    Tween alpha(SpriteRenderer* renderer, float to, float duration);
    // Any float. The getter gives the start value (it may be empty when from() is given);
    // the owner (may be null) pauses and ends the tween like the object of the others.
    Tween value(Ref<GameObject> owner, std::function<float()> get, std::function<void(float)> set, float to,
                float duration);
    // Any vector, the same way.
    Tween vector(Ref<GameObject> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration);

    // ---- punches: `vibrato` swings (at least 1) over the duration, back where they began.
    static constexpr int kPunchVibrato = 10;
    Tween punchPosition(Ref<GameObject> obj, Vec3 punch, float duration, int vibrato = kPunchVibrato,
                        float elasticity = 1);
    Tween punchLocalPosition(Ref<GameObject> obj, Vec3 punch, float duration, int vibrato = kPunchVibrato,
                             float elasticity = 1);
    Tween punchScale(Ref<GameObject> obj, Vec3 punch, float duration, int vibrato = kPunchVibrato,
                     float elasticity = 1);
    Tween punchVector(Ref<GameObject> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                      float duration, int vibrato = kPunchVibrato, float elasticity = 1);
    // The share of the punch applied at progress t (0 … 1): 0 at both ends.
    static float punchCurve(float t, int vibrato, float elasticity);

    // ---- control
    // True when it was running.
    bool cancel(TweenId id, bool complete = false);
    // Every tween of the object (its sprite renderers' and the value tweens it owns included).
    // Returns how many ended.
    int cancelAll(const GameObject* obj, bool complete = false);
    void cancelAll();
    // Every tween of the list (ended ones are passed over). Returns how many ended.
    int cancel(const std::vector<Tween>& list, bool complete = false);
    bool isTweening(const GameObject* obj) const;
    bool isActive(TweenId id) const;
    // Tweens running now (paused and delayed ones included).
    int count() const;

    // ---- EngineSystem
    void endOfFrame(Engine& engine) override;

private:
    friend class Tween;
    struct State;
    State* find(TweenId id) const;
    Tween start(std::unique_ptr<State> s, const char* what);
    // The state of a getter/setter tween kept by an owner object, or by none (a raw null).
    static std::unique_ptr<State> ownedState(int property, Ref<GameObject> owner);
    Tween punch(std::unique_ptr<State> s, Vec3 punch, float duration, int vibrato, float elasticity, const char* what);
    void finish(State& s);
    void runCallback(State& s, const std::function<void()>& callback, const char* which);
    void advance(State& s);

    Engine& engine_;
    std::vector<std::unique_ptr<State>> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace rt
