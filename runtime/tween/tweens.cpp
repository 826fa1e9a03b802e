/*
 * Animates object properties, sprite colours and caller-supplied values. The creating methods fill
 * a State and pass it to start, which gives it an id and appends it to tweens_; the Tween handed
 * back looks its State up by id at each call, so calls on an ended tween have no effect.
 * endOfFrame adds the frame's step to the running States and calls advance, which settles the
 * start value once the delay is over and then writes an eased value or calls finish. Ended States
 * are first marked dead and erased after the pass, which lets callbacks start and cancel tweens in
 * the middle of it.
 */
#include "runtime/tween/tweens.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "runtime/render/sprite_renderer.hpp"

namespace rt {

namespace {

// Summed frame steps round (60 steps of 1/60 s are not exactly 1 s); ends and delays allow it.
constexpr double kTimeSlack = 1e-6;

// Selects what State::read and State::write touch and which State fields count. A new entry needs
// a case in both, in nameOf, and in kindOf too unless it is a single number.
enum class Property {
    Position,
    LocalPosition,
    LocalScale,
    ScaleX,
    ScaleY,
    PositionAxis,
    LocalPositionAxis,
    Color,
    Alpha,
    Value,
    Vector,
};

// What an explicit from() must be for each property.
enum class ValueKind { Scalar, Vector, Colour };

ValueKind kindOf(Property p) {
    switch (p) {
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale:
        case Property::Vector: return ValueKind::Vector;
        case Property::Color: return ValueKind::Colour;
        default: return ValueKind::Scalar;
    }
}

const char* nameOf(Property p) {
    switch (p) {
        case Property::Position: return "position";
        case Property::LocalPosition: return "local position";
        case Property::LocalScale: return "scale";
        case Property::ScaleX: return "x scale";
        case Property::ScaleY: return "y scale";
        case Property::PositionAxis: return "position axis";
        case Property::LocalPositionAxis: return "local position axis";
        case Property::Color: return "colour";
        case Property::Alpha: return "alpha";
        case Property::Value: return "value";
        case Property::Vector: return "vector";
    }
    return "value";
}

// Values of all kinds travel as a Vec4, so one interpolation serves them. A single number sits in
// x and the unused parts are 0.
Vec4 fromVec3(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 toVec3(Vec4 v) { return {v.x, v.y, v.z}; }
Vec4 fromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Vec4 fromScalar(float f) { return {f, 0, 0, 0}; }
// Any axis other than 0 and 1 reads z, which is why moveAxis refuses numbers outside 0 to 2
// beforehand.
float axisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// The conditional yields a reference to the chosen member, so the assignment changes v itself.
void setAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

}  // namespace

// One tween's settings and progress. tweens_ holds it through a unique_ptr, so a State& stays
// valid while a callback starts further tweens and the vector grows.
struct Tweens::State {
    TweenId id = 0;
    Property property = Property::Value;
    // False for a value tween started without an owner: nothing can end or pause it.
    bool bound = true;
    Ref<GameObject> target;
    // Held besides target because the renderer can go while its object lives on; targetsAlive
    // checks both.
    Ref<SpriteRenderer> renderer;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<Vec3()> get3;
    std::function<void(Vec3)> set3;
    int axis = 0;
    // A punch: `to` holds the punch, and every play ends where it began.
    bool punch = false;
    int vibrato = 1;
    float elasticity = 1;
    // Start value, set by from() or read when the tween begins. For a punch it is the resting
    // value the swings are added to.
    Vec4 from;
    Vec4 to;
    bool hasFrom = false;
    // Set when the start value is settled. It is not read again after that, so later loops start
    // from the same value.
    bool begun = false;
    float duration = 0;
    float delay = 0;
    int loops = 1;  // < 0: forever
    LoopMode mode = LoopMode::Restart;
    bool realTime = false;
    Ease ease = Ease::Linear;
    double elapsed = 0;  // since it was started, delay included; paused time excluded
    // endOfFrame adds no time to a tween in the frame it was started in.
    std::int64_t createdFrame = 0;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Ended; the entry is dropped at the end of the next tween pass (never during one, so that
    // callbacks may start and cancel tweens freely).
    bool dead = false;

    // Must hold before read or write is called, since both use target or renderer without a check.
    // An unbound value tween passes without an object.
    bool targetsAlive() const {
        if (bound && !target) return false;
        if ((property == Property::Color || property == Property::Alpha) && !renderer) return false;
        return true;
    }

    // For Value and Vector, hasGetter must hold as well: calling an empty std::function throws.
    Vec4 read() const {
        // Plain values and colours have no object to move: a tween of a value may have none at all.
        switch (property) {
            case Property::Value: return fromScalar(get());
            case Property::Vector: return fromVec3(get3());
            case Property::Color: return fromColor(renderer->color);
            case Property::Alpha: return fromScalar(renderer->color.a);
            default: break;
        }
        // Only the transform properties get this far, and those tweens are bound, so target is
        // there.
        Transform& t = target->transform();
        switch (property) {
            case Property::Position: return fromVec3(t.position());
            case Property::LocalPosition: return fromVec3(t.localPosition());
            case Property::LocalScale: return fromVec3(t.localScale());
            case Property::ScaleX: return fromScalar(t.localScale().x);
            case Property::ScaleY: return fromScalar(t.localScale().y);
            case Property::PositionAxis: return fromScalar(axisOf(t.position(), axis));
            case Property::LocalPositionAxis: return fromScalar(axisOf(t.localPosition(), axis));
            default: break;
        }
        return {};
    }

    void write(Vec4 v) const {
        if (property == Property::Value) {
            set(v.x);
            return;
        }
        if (property == Property::Vector) {
            set3(toVec3(v));
            return;
        }
        if (property == Property::Color) {
            renderer->color = Color(v.x, v.y, v.z, v.w);
            return;
        }
        if (property == Property::Alpha) {
            renderer->color.a = v.x;
            return;
        }
        Transform& t = target->transform();
        switch (property) {
            case Property::Position: t.setPosition(toVec3(v)); break;
            case Property::LocalPosition: t.setLocalPosition(toVec3(v)); break;
            case Property::LocalScale: t.setLocalScale(toVec3(v)); break;
            case Property::ScaleX: {
                // Reads the current scale and replaces one part, so an x and a y scale tween can
                // run on the same object together.
                Vec3 s = t.localScale();
                s.x = v.x;
                t.setLocalScale(s);
                break;
            }
            case Property::ScaleY: {
                Vec3 s = t.localScale();
                s.y = v.x;
                t.setLocalScale(s);
                break;
            }
            case Property::PositionAxis: {
                Vec3 p = t.position();
                setAxis(p, axis, v.x);
                t.setPosition(p);
                break;
            }
            case Property::LocalPositionAxis: {
                Vec3 p = t.localPosition();
                setAxis(p, axis, v.x);
                t.setLocalPosition(p);
                break;
            }
            default: break;
        }
    }

    bool hasGetter() const {
        if (property == Property::Value) return static_cast<bool>(get);
        if (property == Property::Vector) return static_cast<bool>(get3);
        return true;
    }

    // An endless tween counts as one play here. That matters when it is cancelled with completion:
    // it then ends on `to`, in PingPong mode too.
    int plays() const { return std::max(1, loops); }
    // The value the last play ends on: backward legs end where the tween began.
    Vec4 endValue() const {
        // In PingPong mode 2 loops end on `from` and 3 loops end on `to`.
        if (punch) return from;
        return (mode == LoopMode::PingPong && plays() % 2 == 0) ? from : to;
    }
    // What the tween shows at eased progress e of a play.
    Vec4 at(float t) const {
        // `to` is an offset here: the curve scales it and the result is added to the resting
        // value.
        if (punch) return from + to * Tweens::punchCurve(evaluateEase(ease, t), vibrato, elasticity);
        return from + (to - from) * evaluateEase(ease, t);
    }
    std::string describe() const {
        std::string s = "tween " + std::to_string(id) + " (" + nameOf(property) + ")";
        if (bound && target) s += " of '" + target->path() + "'";
        return s;
    }
};

// ---- Tween handle

bool Tween::isActive() const { return owner_ && owner_->isActive(id_); }

// The curve is looked up at each pass, so changing it on a running tween makes the value jump to
// the new curve at the same progress.
Tween& Tween::ease(Ease e) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) {
    // Negative, infinite and NaN delays become 0. Progress is elapsed time minus delay, so a
    // change on a running tween also shifts its position.
    if (auto* s = owner_ ? owner_->find(id_) : nullptr)
        s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::loops(int count, LoopMode mode) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) {
        // A count of 0 still plays once, and all negative counts are stored as -1, forever.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->mode = mode;
    }
    return *this;
}

Tween& Tween::realTime(bool on) {
    // Affects the steps still to come; the time already elapsed is kept as it is.
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->realTime = on;
    return *this;
}

// Setting hasFrom keeps advance from reading the current value, so a value tween without a getter
// can run. A scale takes the single number for x, y and z; other vectors and colours refuse it
// with a warning and keep their start value.
Tween& Tween::from(float value) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) {
        if (s->property == Property::LocalScale) {
            s->from = fromVec3({value, value, value});
            s->hasFrom = true;
        } else if (kindOf(s->property) == ValueKind::Scalar) {
            s->from = fromScalar(value);
            s->hasFrom = true;
        } else {
            owner_->engine_.log().warning(s->describe() + ": from() with a single number ignored; it needs a " +
                                          (kindOf(s->property) == ValueKind::Colour ? "Color" : "Vec3"));
        }
    }
    return *this;
}

// Accepted for position, local position, scale and vector tweens; the single-axis ones need a
// number.
Tween& Tween::from(Vec3 value) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) {
        if (kindOf(s->property) == ValueKind::Vector) {
            s->from = fromVec3(value);
            s->hasFrom = true;
        } else {
            owner_->engine_.log().warning(s->describe() + ": from() with a Vec3 ignored; it needs a " +
                                          (kindOf(s->property) == ValueKind::Colour ? "Color" : "single number"));
        }
    }
    return *this;
}

Tween& Tween::from(Color value) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) {
        if (kindOf(s->property) == ValueKind::Colour) {
            s->from = fromColor(value);
            s->hasFrom = true;
        } else {
            owner_->engine_.log().warning(s->describe() + ": from() with a Color ignored; it needs a " +
                                          (kindOf(s->property) == ValueKind::Vector ? "Vec3" : "single number"));
        }
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->onComplete = std::move(callback);
    return *this;
}

// With complete set, the tween jumps to its end value and its callbacks run; otherwise the value
// stays where it is and no callback runs.
void Tween::cancel(bool complete) {
    if (owner_) owner_->cancel(id_, complete);
}

// ---- Tweens

Tweens& Tweens::install(Engine& engine) {
    // An engine keeps one Tweens: a second call returns the one already added.
    if (Tweens* t = engine.system<Tweens>()) return *t;
    auto owned = std::make_unique<Tweens>(engine);
    // Taken before the pointer is moved away. The move hands over ownership and leaves the object
    // where it is.
    Tweens& t = *owned;
    engine.addSystem(std::move(owned));
    return t;
}

// Adds the system on first use, so callers need not install it beforehand.
Tweens& Tweens::of(Engine& engine) { return install(engine); }

Tweens::Tweens(Engine& engine) : engine_(engine) {}

// Defined here, where State is a complete type, as destroying the unique_ptr entries requires.
Tweens::~Tweens() = default;

// Dead entries are not found, so from the moment a tween ends its handle can no longer change or
// cancel it, even before the entry is erased. Id 0 stands for a tween that was not started.
Tweens::State* Tweens::find(TweenId id) const {
    if (id == 0) return nullptr;
    for (const auto& s : tweens_)
        if (s->id == id && !s->dead) return s.get();
    return nullptr;
}

// The creating methods end here. A refused tween gives back an empty handle, on which the chained
// setters do nothing, so callers can chain without checking.
Tween Tweens::start(std::unique_ptr<State> s, const char* what) {
    if (s->bound && !s->target) {
        engine_.log().warning(std::string("tween of ") + what + " not started: its object is missing or destroyed");
        return {};
    }
    // Catches NaN, infinity and negative times. Duration 0 passes without a warning; in both cases
    // advance finishes the tween at the first pass after its delay.
    if (!std::isfinite(s->duration) || s->duration < 0) {
        const std::string where = s->target ? " on '" + s->target->path() + "'" : std::string();
        engine_.log().warning(std::string("tween of ") + what + where + ": duration " + std::to_string(s->duration) +
                              " is not a time; it ends at once");
        s->duration = 0;
    }
    s->id = nextId_++;
    s->createdFrame = engine_.time().frameCount();
    TweenId id = s->id;
    tweens_.push_back(std::move(s));
    return {this, id};
}

// Only the destination is stored now. The start position is read when the delay is over, so
// movement in between is taken into account.
Tween Tweens::move(Ref<GameObject> obj, Vec3 to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::Position;
    s->target = obj;
    s->to = fromVec3(to);
    s->duration = duration;
    return start(std::move(s), "position");
}

Tween Tweens::moveLocal(Ref<GameObject> obj, Vec3 to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::LocalPosition;
    s->target = obj;
    s->to = fromVec3(to);
    s->duration = duration;
    return start(std::move(s), "local position");
}

Tween Tweens::scale(Ref<GameObject> obj, Vec3 to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::LocalScale;
    s->target = obj;
    s->to = fromVec3(to);
    s->duration = duration;
    return start(std::move(s), "scale");
}

Tween Tweens::scale(Ref<GameObject> obj, float to, float duration) { return scale(obj, Vec3{to, to, to}, duration); }

Tween Tweens::scaleX(Ref<GameObject> obj, float to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::ScaleX;
    s->target = obj;
    s->to = fromScalar(to);
    s->duration = duration;
    return start(std::move(s), "x scale");
}

Tween Tweens::scaleY(Ref<GameObject> obj, float to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::ScaleY;
    s->target = obj;
    s->to = fromScalar(to);
    s->duration = duration;
    return start(std::move(s), "y scale");
}

Tween Tweens::color(Ref<GameObject> obj, Color to, float duration) {
    GameObject* o = obj.get();
    SpriteRenderer* r = o ? o->getComponent<SpriteRenderer>() : nullptr;
    // An object without a SpriteRenderer gets its own message. A missing object goes on with a
    // null renderer and is refused by start.
    if (o && !r) {
        engine_.log().warning("tween of colour not started: '" + o->path() + "' has no SpriteRenderer");
        return {};
    }
    return color(r, to, duration);
}

Tween Tweens::color(SpriteRenderer* renderer, Color to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::Color;
    // If the renderer is null or no longer alive, target stays empty, and start refuses a bound
    // tween without a target.
    if (renderer && renderer->isAlive()) {
        s->target = &renderer->gameObject();
        s->renderer = renderer;
    }
    s->to = fromColor(to);
    s->duration = duration;
    return start(std::move(s), "colour");
}

Tween Tweens::alpha(Ref<GameObject> obj, float to, float duration) {
    GameObject* o = obj.get();
    SpriteRenderer* r = o ? o->getComponent<SpriteRenderer>() : nullptr;
    if (o && !r) {
        engine_.log().warning("tween of alpha not started: '" + o->path() + "' has no SpriteRenderer");
        return {};
    }
    return alpha(r, to, duration);
}

Tween Tweens::alpha(SpriteRenderer* renderer, float to, float duration) {
    auto s = std::make_unique<State>();
    s->property = Property::Alpha;
    if (renderer && renderer->isAlive()) {
        s->target = &renderer->gameObject();
        s->renderer = renderer;
    }
    s->to = fromScalar(to);
    s->duration = duration;
    return start(std::move(s), "alpha");
}

// A raw null means "no owner"; an owner already destroyed is refused like for the others.
std::unique_ptr<Tweens::State> Tweens::ownedState(int property, Ref<GameObject> owner) {
    auto s = std::make_unique<State>();
    // Property is local to this source file, so the declaration of this method takes it as an int.
    s->property = static_cast<Property>(property);
    // An unbound tween skips the target check in start and the pause check in endOfFrame.
    s->bound = owner.raw() != nullptr;
    s->target = owner;
    return s;
}

Tween Tweens::value(Ref<GameObject> owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    // Only the setter is required at this point. Without a getter the tween needs a from() before
    // it begins, otherwise advance logs an error and ends it.
    if (!set) {
        engine_.log().warning("tween of value not started: it has no setter");
        return {};
    }
    auto s = ownedState(static_cast<int>(Property::Value), owner);
    s->get = std::move(get);
    s->set = std::move(set);
    s->to = fromScalar(to);
    s->duration = duration;
    return start(std::move(s), "value");
}

Tween Tweens::vector(Ref<GameObject> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                     float duration) {
    if (!set) {
        engine_.log().warning("tween of vector not started: it has no setter");
        return {};
    }
    auto s = ownedState(static_cast<int>(Property::Vector), owner);
    s->get3 = std::move(get);
    s->set3 = std::move(set);
    s->to = fromVec3(to);
    s->duration = duration;
    return start(std::move(s), "vector");
}

Tween Tweens::moveAxis(Ref<GameObject> obj, int axis, float to, float duration, bool local) {
    if (axis < 0 || axis > 2) {
        engine_.log().warning("tween of a position axis not started: axis " + std::to_string(axis) +
                              " is none of 0 (x), 1 (y), 2 (z)");
        return {};
    }
    auto s = std::make_unique<State>();
    s->property = local ? Property::LocalPositionAxis : Property::PositionAxis;
    s->target = obj;
    s->axis = axis;
    s->to = fromScalar(to);
    s->duration = duration;
    return start(std::move(s), local ? "local position axis" : "position axis");
}

// Gives the share of the punch to show at progress t. With vibrato 2 and elasticity 1, t = 0.25 is
// the peak of swing 0 and gives 0.75; t = 0.75 is the peak of swing 1 and gives -0.25.
float Tweens::punchCurve(float t, int vibrato, float elasticity) {
    // The negated comparison also sends NaN to 0.
    if (!(t > 0) || t >= 1) return 0;
    const int swings = std::max(1, vibrato);
    const float back = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    // Each swing is a half sine; odd swings go back against the punch, scaled by the
    // elasticity; the whole dies away linearly so that the value rests where it began.
    const float phase = t * static_cast<float>(swings);
    // Rounding can lift phase to the number of swings just below t = 1; the limit keeps it in the
    // last swing.
    const int swing = std::min(swings - 1, static_cast<int>(phase));
    const float wave = std::sin(3.14159265358979f * (phase - static_cast<float>(swing)));
    const float sign = swing % 2 == 0 ? 1.0f : -back;
    return wave * sign * (1 - t);
}

Tween Tweens::punch(std::unique_ptr<State> s, Vec3 amount, float duration, int vibrato, float elasticity,
                    const char* what) {
    s->punch = true;
    s->vibrato = std::max(1, vibrato);
    s->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    // The amount goes into `to` as an offset, not a destination; the punch flag is what makes
    // State::at and endValue treat it so.
    s->to = fromVec3(amount);
    s->duration = duration;
    return start(std::move(s), what);
}

Tween Tweens::punchPosition(Ref<GameObject> obj, Vec3 amount, float duration, int vibrato, float elasticity) {
    auto s = std::make_unique<State>();
    s->property = Property::Position;
    s->target = obj;
    return punch(std::move(s), amount, duration, vibrato, elasticity, "position punch");
}

Tween Tweens::punchLocalPosition(Ref<GameObject> obj, Vec3 amount, float duration, int vibrato, float elasticity) {
    auto s = std::make_unique<State>();
    s->property = Property::LocalPosition;
    s->target = obj;
    return punch(std::move(s), amount, duration, vibrato, elasticity, "local position punch");
}

Tween Tweens::punchScale(Ref<GameObject> obj, Vec3 amount, float duration, int vibrato, float elasticity) {
    auto s = std::make_unique<State>();
    s->property = Property::LocalScale;
    s->target = obj;
    return punch(std::move(s), amount, duration, vibrato, elasticity, "scale punch");
}

Tween Tweens::punchVector(Ref<GameObject> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 amount,
                          float duration, int vibrato, float elasticity) {
    // A getter is demanded here, unlike in vector(), because the swings are added to the resting
    // value it returns.
    if (!set || !get) {
        engine_.log().warning("vector punch not started: it needs a getter and a setter");
        return {};
    }
    auto s = ownedState(static_cast<int>(Property::Vector), owner);
    s->get3 = std::move(get);
    s->set3 = std::move(set);
    return punch(std::move(s), amount, duration, vibrato, elasticity, "vector punch");
}

int Tweens::cancel(const std::vector<Tween>& list, bool complete) {
    int n = 0;
    // Counts the tweens that were still running; ended ones and empty handles add nothing.
    for (const Tween& t : list) n += cancel(t.id(), complete) ? 1 : 0;
    return n;
}

bool Tweens::cancel(TweenId id, bool complete) {
    State* s = find(id);
    if (!s) return false;
    if (complete && s->targetsAlive()) {
        // A tween cancelled during its delay has no start value yet, but a punch or an even number
        // of PingPong plays ends on it, so it is settled first. With neither getter nor from(),
        // `to` serves as the start.
        if (!s->begun) {
            s->begun = true;
            if (!s->hasFrom) {
                if (!s->hasGetter()) s->from = s->punch ? Vec4{} : s->to;
                else s->from = s->read();
            }
        }
        finish(*s);
    } else {
        // The object is left as it is, and no callback runs.
        s->dead = true;
    }
    return true;
}

int Tweens::cancelAll(const GameObject* obj, bool complete) {
    if (!obj) return 0;
    // Ids are gathered first because completing a tween runs callbacks, which may add to tweens_
    // during the loop. If one of them ends another tween on the list, cancel returns false for it
    // and it is not counted.
    std::vector<TweenId> ids;
    for (const auto& s : tweens_)
        if (!s->dead && s->bound && s->target.get() == obj) ids.push_back(s->id);
    int n = 0;
    for (TweenId id : ids) n += cancel(id, complete) ? 1 : 0;
    return n;
}

void Tweens::cancelAll() {
    // Neither end values nor callbacks follow. The entries stay in the list, marked dead, until
    // the next endOfFrame.
    for (auto& s : tweens_) s->dead = true;
}

// Tweens that wait for their delay or are paused by an inactive object count too.
bool Tweens::isTweening(const GameObject* obj) const {
    if (!obj) return false;
    for (const auto& s : tweens_)
        if (!s->dead && s->bound && s->target.get() == obj && s->targetsAlive()) return true;
    return false;
}

bool Tweens::isActive(TweenId id) const {
    const State* s = find(id);
    // The second check covers an object destroyed since the last pass, whose tween has not been
    // marked dead yet.
    return s && s->targetsAlive();
}

int Tweens::count() const {
    int n = 0;
    for (const auto& s : tweens_)
        if (!s->dead && s->targetsAlive()) ++n;
    return n;
}

void Tweens::runCallback(State& s, const std::function<void()>& callback, const char* which) {
    if (!callback) return;
    // A copy: the callback may replace its own tween's callbacks while it runs.
    std::function<void()> f = callback;
    // An exception is logged and goes no further, so one failing callback does not keep the
    // remaining tweens from advancing in this pass.
    try {
        f();
    } catch (const std::exception& e) {
        engine_.log().error(s.describe() + ": " + which + " callback failed: " + e.what());
    } catch (...) {
        engine_.log().error(s.describe() + ": " + which + " callback failed");
    }
}

// Needs live targets, because it writes the end value without checking.
void Tweens::finish(State& s) {
    // Marked before the callbacks run: a callback that cancels its own tween then finds nothing,
    // and finish is not entered a second time.
    s.dead = true;
    s.write(s.endValue());
    runCallback(s, s.onUpdate, "update");
    // The update callback may have destroyed the object; a destroyed object gets no completion.
    if (s.targetsAlive()) runCallback(s, s.onComplete, "completion");
}

void Tweens::advance(State& s) {
    // During the delay nothing is read or written, so the object keeps its value even if from()
    // was given.
    if (s.elapsed + kTimeSlack < s.delay) return;
    if (!s.begun) {
        s.begun = true;
        if (!s.hasFrom) {
            if (!s.hasGetter()) {
                engine_.log().error(s.describe() + " has neither a getter nor a from value; it ends");
                s.dead = true;
                return;
            }
            s.from = s.read();
        }
    }
    // The slack can let a tween begin slightly before its delay is up, which would make the
    // difference negative.
    const double local = std::max(0.0, s.elapsed - s.delay);
    const double d = s.duration;
    // Duration 0 has to be caught here, before the divisions by d, and ends an endless tween too.
    // Otherwise the end is duration times plays: 0.5 s with 3 loops finishes at 1.5 s.
    if (d <= 0 || (s.loops >= 0 && local + kTimeSlack >= d * s.plays())) {
        finish(s);
        return;
    }
    // Number of finished plays; the remainder is the progress of the current one. Duration 2 and
    // local time 2.5 give leg 1 and t = 0.25.
    const double leg = std::floor(local / d);
    float t = static_cast<float>((local - leg * d) / d);
    // Odd legs run backwards, so the 0.25 above becomes 0.75. Turning t round before easing makes
    // the way back retrace the same curve.
    if (s.mode == LoopMode::PingPong && std::fmod(leg, 2.0) == 1.0) t = 1 - t;
    s.write(s.at(t));
    runCallback(s, s.onUpdate, "update");
}

void Tweens::endOfFrame(Engine& engine) {
    const std::int64_t frame = engine.time().frameCount();
    const float gameDt = engine.time().deltaTime();
    const float realDt = engine.time().unscaledDeltaTime();
    // Tweens started by callbacks during the pass join the next one.
    const std::size_t n = tweens_.size();
    // Goes by index up to the old size, since a callback that starts a tween may reallocate the
    // vector and would invalidate iterators.
    for (std::size_t i = 0; i < n; ++i) {
        State& s = *tweens_[i];
        if (s.dead) continue;
        // A tween whose object or renderer is gone ends without callbacks.
        if (!s.targetsAlive()) {
            s.dead = true;
            continue;
        }
        // An inactive object pauses its tween: elapsed stands still, the delay included, and
        // continues from there on reactivation.
        if (s.bound && !s.target->activeInHierarchy()) continue;
        // A tween started in this frame still goes through advance with no time added, so without
        // a delay it shows its start value in the same frame.
        if (s.createdFrame != frame) s.elapsed += s.realTime ? realDt : gameDt;
        advance(s);
    }
    // The one place that removes entries; it runs after the loop because State references are in
    // use until then.
    std::erase_if(tweens_, [](const std::unique_ptr<State>& s) { return s->dead; });
}

}  // namespace rt
