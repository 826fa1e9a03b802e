/*
 * Plays a controller as a state machine whose state is bound lazily: playback and parameter calls
 * go through syncController, which starts over when another controller has been assigned. Each
 * late step tests transitions against the window of time left by the previous advance, then moves
 * time on, fires the events crossed and shows the frame. An exit time crossed in one frame
 * therefore takes effect in the next. Event receivers may call back into the animator, so the
 * event loop watches generation_, which changes on every entry into a state. values_ runs parallel
 * to the bound controller's parameters and shares their indices.
 */
#include "runtime/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/ui_image.hpp"

namespace rt {

namespace {

// Times reached by summing frame steps land a hair off the exact value; this allowance makes an
// event or exit time "at" a value fire on the frame that reaches it, and only once.
constexpr double kEps = 1e-6;
// A looping clip far shorter than a frame would otherwise fire its events thousands of times.
constexpr long long kMaxPassesPerFrame = 64;

std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

void Animator::describe(ComponentClass<Animator>& c) {
    c.field("controller", &Animator::controller).field("speed", &Animator::speed);
    // Queries and parameter setters for scripts and tests.
    c.op("CurrentState", &Animator::currentStateName)
        .op("GetBool", &Animator::getBoolByName)
        .op("GetFloat", &Animator::getFloatByName)
        .op("SetTrigger", &Animator::setTriggerByName);
}

bool Animator::getBoolByName(std::string name) const { return getBool(name); }
float Animator::getFloatByName(std::string name) const { return getFloat(name); }
void Animator::setTriggerByName(std::string name) { setTrigger(name); }

// ---- binding

void Animator::syncController() const {
    // Compares identity, not content: assigning the same controller again does not restart it, and
    // onEnable forces a restart by clearing bound_.
    if (bound_ == controller) return;
    bound_ = controller;
    reset();
}

void Animator::reset() const {
    values_.clear();
    // -1 means that nothing plays. It stays so without a controller or with one that has no
    // states, and the readers of state_ test for it before indexing.
    state_ = -1;
    time_ = 0;
    entering_ = false;
    window_ = {};
    // Raised before the early return, so that an event loop further up the stack notices the
    // restart even when nothing is bound any more.
    ++generation_;
    if (!bound_) return;
    values_.resize(bound_->parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = bound_->parameters[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        values_[i].b = p.defaultBool;
    }
    // A negative default state falls back to the first one.
    if (!bound_->states.empty()) enter(std::max(bound_->defaultState, 0), 0);
}

void Animator::onEnable() {
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        bound_.reset();  // the next use binds afresh
    }
}

void Animator::onDisable() {
    // Only the object going inactive starts the animator over; disabling the component alone
    // pauses it where it is (a frozen enemy keeps its pose).
    if (!gameObject().activeInHierarchy()) resetOnEnable_ = true;
}

// ---- parameters

void Animator::warnOnce(const std::string& key, const std::string& message) const {
    // Without a controller there is nowhere to remember keys, so a single flag covers all
    // messages: the first one is logged and later ones are dropped, whatever their text.
    if (!bound_) {
        if (warnedNoController_) return;
        warnedNoController_ = true;
        log().warning("Animator on '" + gameObject().path() + "' has no controller: " + message);
        return;
    }
    // The controller keeps the record of keys, so animators sharing one controller share its
    // warnings too.
    if (bound_->firstWarning(key))
        log().warning("Animator on '" + gameObject().path() + "' (" + bound_->path() + "): " + message);
}

int Animator::param(std::string_view name, AnimatorParameterType type, bool triggerAsBool) const {
    // Binding comes first, so that the index returned and values_ belong to the same controller.
    syncController();
    if (!bound_) {
        warnOnce({}, "parameter " + q(name) + " ignored");
        return -1;
    }
    int i = bound_->parameterIndex(name);
    if (i < 0) {
        warnOnce("param:" + std::string(name), "parameter " + q(name) + " does not exist (ignored)");
        return -1;
    }
    AnimatorParameterType actual = bound_->parameters[static_cast<std::size_t>(i)].type;
    // getBool passes triggerAsBool and may read a trigger; setBool does not, so a trigger can't be
    // set through it.
    bool fits = actual == type || (triggerAsBool && type == AnimatorParameterType::Bool &&
                                   actual == AnimatorParameterType::Trigger);
    if (!fits) {
        warnOnce("type:" + std::string(name), "parameter " + q(name) + " is a " + parameterTypeName(actual) + ", not a " +
                                                  parameterTypeName(type) + " (ignored)");
        return -1;
    }
    return i;
}

void Animator::setFloat(std::string_view name, float value) {
    int i = param(name, AnimatorParameterType::Float);
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::getFloat(std::string_view name) const {
    int i = param(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::setInt(std::string_view name, int value) {
    int i = param(name, AnimatorParameterType::Int);
    if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::getInt(std::string_view name) const {
    int i = param(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = param(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::getBool(std::string_view name) const {
    int i = param(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::setTrigger(std::string_view name) {
    int i = param(name, AnimatorParameterType::Trigger);
    // Stays set over any number of frames until a transition that lists it is taken, resetTrigger
    // clears it or the animator starts over. Setting it twice before that counts as once.
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
    int i = param(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

// Looks at the assigned controller without binding it, so asking neither starts playback nor logs
// a warning.
bool Animator::hasParameter(std::string_view name) const { return controller && controller->parameterIndex(name) >= 0; }

// ---- states

void Animator::enter(int state, double normalizedTime) const {
    state_ = state;
    // Turns passes into seconds: 0.5 in a state whose clip lasts 0.8 s starts at 0.4 s. Negative
    // values start at 0.
    time_ = std::max(0.0, normalizedTime) * bound_->stateLength(state);
    entering_ = true;
    // An empty window is not valid, so no exit time can pass until the new state has been advanced
    // once. Keeping the old window would let the last state's progress trigger the new state's
    // exits.
    window_ = {};
    // Needed even when the state index is unchanged: re-entering the same state must also stop the
    // events still pending from its earlier run.
    ++generation_;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    syncController();
    if (!bound_) {
        warnOnce({}, "cannot play state " + q(stateName));
        return;
    }
    int s = bound_->stateIndex(stateName);
    if (s < 0) {
        warnOnce("state:" + std::string(stateName), "no state " + q(stateName) + " to play (ignored)");
        return;
    }
    // Asking for the state already playing restarts it at normalizedTime; there is no exception
    // for the current state.
    enter(s, normalizedTime);
}

std::string Animator::currentStateName() const {
    syncController();
    return state_ < 0 ? std::string() : bound_->states[static_cast<std::size_t>(state_)].name;
}

AnimatorStateInfo Animator::currentStateInfo() const {
    syncController();
    AnimatorStateInfo info;
    if (state_ < 0) return info;
    const double len = bound_->stateLength(state_);
    const AnimationClip* clip = bound_->stateClip(state_);
    info.name = bound_->states[static_cast<std::size_t>(state_)].name;
    // stateLength falls back to 1 for a missing or zero-length clip, so this division has no zero
    // to meet.
    info.normalizedTime = static_cast<float>(time_ / len);
    info.length = static_cast<float>(len);
    info.loop = clip && clip->loop;
    return info;
}

double Animator::clipPosition() const {
    const AnimationClip* clip = bound_ ? bound_->stateClip(state_) : nullptr;
    if (!clip || clip->length <= 0) return 0;
    // A one-shot clip holds its end while time_ runs on, which keeps its last frame showing.
    if (!clip->loop) return std::min(time_, clip->length);
    // The allowance counts a time just short of a boundary as the next pass. For a 0.5 s clip at
    // 0.9999999 s, pass is 2 and the remainder -0.0000001, which the max below lifts to 0; without
    // it the last frame would flash up again.
    double pass = std::floor(time_ / clip->length + kEps);
    return std::max(0.0, time_ - pass * clip->length);
}

int Animator::currentFrameIndex() const {
    syncController();
    const AnimationClip* clip = bound_ ? bound_->stateClip(state_) : nullptr;
    return clip ? clip->frameAt(clipPosition()) : 0;
}

bool Animator::isInitialized() const { return controller && !controller->states.empty(); }

float Animator::clipLength(std::string_view clipName) const {
    const AnimationClip* clip = controller ? controller->clip(clipName) : nullptr;
    return clip ? static_cast<float>(clip->length) : 0.0f;
}

const std::vector<AnimationClip>& Animator::clips() const {
    // Gives the returned reference something lasting to refer to when there is no controller.
    static const std::vector<AnimationClip> none;
    return controller ? controller->clips : none;
}

// ---- the frame

void Animator::lateUpdate() {
    syncController();
    if (!bound_ || state_ < 0) return;
    // Events may swap the controller; this keeps the clip being played alive meanwhile.
    std::shared_ptr<AnimatorController> keep = bound_;
    const float dt = time().deltaTime();
    // With time frozen the frame is still shown below, so a state entered through play() during a
    // pause becomes visible at once.
    if (dt > 0) {
        evaluateTransitions();
        // Looked up after the transitions, so a state entered just now already advances at its own
        // speed this frame.
        const AnimatorState& st = keep->states[static_cast<std::size_t>(state_)];
        double rate = static_cast<double>(speed) * st.speed;
        // The factors multiply: speed 1.5, state speed 2 and a parameter of 0.5 give a rate of
        // 1.5, so a frame of 0.02 s moves the state by 0.03 s. The parameter is read from the
        // float slot.
        if (st.speedParameter >= 0) rate *= values_[static_cast<std::size_t>(st.speedParameter)].f;
        advance(dt * rate);
        // An event may have ended the object, disabled the animator or swapped the controller;
        // drawing then waits for a later frame.
        if (!isAlive() || !isActiveAndEnabled() || bound_ != keep || state_ < 0) return;
    }
    showFrame();
}

// Takes at most one transition per call. List order is priority: the first that passes wins, and
// the current state's own list is tried when none from "Any" passes.
bool Animator::evaluateTransitions() {
    const AnimatorController& c = *bound_;
    const AnimatorTransition* chosen = nullptr;
    for (int ti : c.anyStateTransitions) {
        const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(ti)];
        // Without this a condition that stays true, such as a bool left on, would restart the
        // target state on every frame.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (passes(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (int ti : c.states[static_cast<std::size_t>(state_)].transitions) {
            const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(ti)];
            if (passes(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;  // the next advance brings the next exit-time window
    // Uses up the triggers of the chosen transition alone. Triggers that other transitions wait
    // for stay set and may fire them on a later frame.
    for (const AnimatorCondition& cond : chosen->conditions)
        if (c.parameters[static_cast<std::size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(cond.parameter)].b = false;
    enter(chosen->to, 0);
    return true;
}

// Every condition must hold. With an empty list the exit time alone decides, and without an exit
// time such a transition passes at the first evaluation.
bool Animator::passes(const AnimatorTransition& t) const {
    if (t.hasExitTime && !exitTimeCrossed(t.exitTime)) return false;
    for (const AnimatorCondition& cond : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(cond.parameter)];
        const bool isInt = bound_->parameters[static_cast<std::size_t>(cond.parameter)].type == AnimatorParameterType::Int;
        const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        const double th = cond.threshold;
        bool ok = false;
        switch (cond.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = x > th; break;
            case ConditionMode::Less: ok = x < th; break;
            case ConditionMode::Equals: ok = x == th; break;
            case ConditionMode::NotEqual: ok = x != th; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Tests whether the last advance went over the exit time. Window 1.7 to 1.8 with exit time 0.75: k
// starts at ceil(0.95) = 1, and 1.75 lies inside, so it passes.
bool Animator::exitTimeCrossed(float exitTime) const {
    if (!window_.valid) return false;
    auto inWindow = [this](double x) {
        // The window excludes its start and includes its end, so neighbouring windows never both
        // claim the same point. The first window after an entry includes its start too, so that an
        // exit time of 0 can be met.
        bool afterStart = window_.inclusive ? x >= window_.from - kEps : x > window_.from + kEps;
        return afterStart && x <= window_.to + kEps;
    };
    const double e = exitTime;
    // From 1 upwards the exit time is a single point and does not come round again: 2 is crossed
    // once, at the end of the second pass.
    if (e >= 1) return inWindow(e);
    // Below one pass the exit time comes round on every pass: k + e for k = 0, 1, 2...
    for (double k = std::max(0.0, std::ceil(window_.from - e - kEps)); k + e <= window_.to + kEps; k += 1)
        if (inWindow(k + e)) return true;
    return false;
}

void Animator::advance(double seconds) {
    // Read and cleared in one go: the first advance after an entry counts its starting point,
    // which lets events at time 0 fire; later advances leave it out, or they would fire again what
    // the previous frame fired.
    const bool inclusive = entering_;
    entering_ = false;
    const double len = bound_->stateLength(state_);
    const double from = time_;
    // Playing backwards stops at the state's start.
    const double to = std::max(0.0, from + seconds);
    time_ = to;
    // Kept in passes rather than seconds, as exit times are. Standing still or running backwards
    // makes it invalid, except on the entry advance.
    window_ = {from / len, to / len, inclusive, to > from || inclusive};
    const AnimationClip* clip = bound_->stateClip(state_);
    // Has to stay the last step: an event may enter another state, and writing time_ or window_
    // after that would overwrite the new state's values.
    if (clip && !clip->events.empty() && (to > from || inclusive)) fireEvents(*clip, from, to, inclusive);
}

void Animator::fireEvents(const AnimationClip& clip, double from, double to, bool inclusive) {
    const unsigned gen = generation_;
    // Kept alive by the caller even if an event swaps the controller.
    const AnimatorController& owner = *bound_;
    // A looping clip's events come round on every pass k (at k x length + time); a one-shot
    // clip has a single pass, and time past its end crosses nothing more.
    const bool loop = clip.loop && clip.length > 0;
    const double end = loop ? to : std::min(to, clip.length);
    long long first = 0;
    long long last = 0;
    if (loop) {
        // Example: a 0.5 s loop going from 0.4 to 0.6 covers passes 0 and 1. An event at 0.45
        // fires in pass 0, and one at 0.05 fires in pass 1, at 0.55.
        first = static_cast<long long>(std::floor(from / clip.length));
        last = static_cast<long long>(std::floor(to / clip.length + kEps));
        // Keeps the pass just reached and up to 64 before it; events of still earlier passes are
        // dropped.
        first = std::max(first, last - kMaxPassesPerFrame);
    }
    for (long long k = first; k <= last; ++k) {
        for (const AnimationEvent& ev : clip.events) {
            const double t = static_cast<double>(k) * clip.length + ev.time;
            // The same rule as for exit times: an event exactly on a frame's end fires in that
            // frame and not in the next.
            const bool afterStart = inclusive ? t >= from - kEps : t > from + kEps;
            if (!afterStart || t > end + kEps) continue;
            dispatch(owner, clip, ev);
            // Stop as soon as an event changed the state, disabled the animator or ended the object.
            if (gen != generation_ || !isAlive() || !isActiveAndEnabled()) return;
        }
    }
}

void Animator::dispatch(const AnimatorController& owner, const AnimationClip& clip, const AnimationEvent& ev) {
    GameObject& obj = gameObject();
    // Like a message sent by name, but each receiver gets the event's parameter only if its
    // operation takes one: a clip may pass a value that some receivers do not need.
    bool received = false;
    // The count is asked for on every turn, since a called operation may change the object's
    // components. One event goes to all receivers before fireEvents looks for a change of state.
    for (std::size_t i = 0; i < obj.componentCount(); ++i) {
        Component* c = obj.componentAt(i);
        if (!c->isAlive()) continue;
        const OpInfo* op = c->classInfo().op(ev.function);
        if (!op) continue;
        // Set before the arity is looked at: a receiver that lacks its argument gets the error
        // below, not the warning that nobody listens.
        received = true;
        if (op->arity == 0) {
            c->call(ev.function);
        } else if (ev.hasParam) {
            c->call(ev.function, {ev.param});
        } else {
            log().error("Animator on '" + obj.path() + "' (" + owner.path() + "): event " + q(ev.function) + " at " +
                        std::to_string(ev.time) + " s of clip " + q(clip.name) + " has no \"param\", but " +
                        c->typeName() + "." + ev.function + " takes " + std::to_string(op->arity) +
                        " argument(s) (not called)");
        }
    }
    // A misspelt event name in a clip would otherwise do nothing, unseen.
    if (!received)
        warnOnce("event " + clip.name + "/" + ev.function,
                 "event " + q(ev.function) + " of clip " + q(clip.name) + " reaches no component of '" + obj.path() +
                     "': none has that operation");
}

void Animator::showFrame() {
    const AnimationClip* clip = bound_->stateClip(state_);
    if (!clip || clip->frames.empty()) return;
    const std::shared_ptr<Sprite>& sprite = clip->frames[static_cast<std::size_t>(clip->frameAt(clipPosition()))];
    if (!sprite) return;  // a frame whose sprite failed to load keeps what is shown
    // A SpriteRenderer takes precedence; when there is one, a UiImage on the same object is left
    // alone. A sprite set by other code is replaced at the next call.
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) {
        if (sr->sprite != sprite) sr->sprite = sprite;
    } else if (auto* image = gameObject().getComponent<UiImage>(); image && image->sprite != sprite) {
        // An interface element (a heads-up badge) is animated through its image.
        image->sprite = sprite;
    }
}

}  // namespace rt
