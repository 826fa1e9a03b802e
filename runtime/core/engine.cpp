/*
 * Runs one world of objects frame by frame: the component steps, routines, scheduled calls,
 * lookups and the destruction of what has ended. New objects enter through joinWorld, which hands
 * out the rising order numbers that the step list and the kept lookups sort by. Leaving takes two
 * stages: destroy() marks and queues, and destroyPending later runs the last steps and frees the
 * memory, so loops over the world list keep valid pointers in between. Stopped routines and
 * cancelled calls are likewise only marked at first and erased later.
 */
#include "runtime/core/engine.hpp"

#include <algorithm>
#include <unordered_set>

#include "runtime/core/copy.hpp"
#include "runtime/core/class_info.hpp"
#include "runtime/storage/store.hpp"

namespace rt {

namespace {
// Time comparisons allow for the rounding of summed steps (60 steps of 1/60 make 1 s).
constexpr double kTimeSlack = 1e-7;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    time_.setStep(config_.step);
    random_.setSeed(config_.seed);
    log_.setEcho(config_.echoLog);
    // Paired with the pop that ends the destructor, so this log stays the current one through all
    // teardown steps.
    Log::pushCurrent(&log_);
}

Engine::~Engine() {
    // Objects first (their deactivation and destruction steps may still reach the services),
    // then the rest. destroy() queues them: marking them dead alone would skip their steps.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->isAlive()) destroy(objects_[i].get());
    destroyPending();
    // Whatever the last steps started never runs; its coroutine frames are released here.
    for (auto& r : routines_) r->destroyFrames();
    routines_.clear();
    assets_.reset();
    systems_.clear();
    store_.reset();
    Log::popCurrent(&log_);
}

// The store is made at the first call, so a world that does not ask for one opens none.
Store& Engine::store() {
    if (!store_) {
        store_ = std::make_unique<Store>(config_.prefsPath.empty() ? std::string(":memory:") : config_.prefsPath, &log_);
    }
    return *store_;
}

void Engine::addSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

// The object is in the world and under its parent before refreshActivation runs, so its activity
// is settled with the parent taken into account and anything that wakes can already be found by
// searches.
GameObject* Engine::createObject(std::string name, Transform* parent, bool active) {
    auto obj = std::make_unique<GameObject>(this, std::move(name), newInstanceId());
    GameObject* raw = obj.get();
    raw->setActiveSelfSilently(active);
    objects_.push_back(std::move(obj));
    joinWorld(*raw);
    if (parent) raw->transform().setParent(parent, false);
    raw->refreshActivation();
    return raw;
}

GameObject* Engine::instantiate(const GameObject& original, std::optional<Vec3> position,
                                std::optional<Quat> rotation, Transform* parent) {
    return copyObject(original, position, rotation, parent, true);
}

GameObject* Engine::instantiateInactive(const GameObject& original, std::optional<Vec3> position,
                                        std::optional<Quat> rotation, Transform* parent) {
    return copyObject(original, position, rotation, parent, false);
}

// Copies, places and adopts in that order, so the pose is final before anything in the copy wakes.
// For example, an original at local (1,0,0) under an unturned, unscaled parent at (5,0,0) would
// land at (1,0,0) as a root copy; the position step below puts it at (6,0,0).
GameObject* Engine::copyObject(const GameObject& original, std::optional<Vec3> position,
                               std::optional<Quat> rotation, Transform* parent, bool active) {
    if (!original.isAlive()) {
        log_.error("cannot copy the destroyed object '" + original.name() + "'");
        return nullptr;
    }
    CopyMap map;
    std::vector<std::unique_ptr<GameObject>> owned;
    GameObject* r = copyHierarchy(*this, original, map, owned);
    if (parent) r->transform().setParent(parent, false);
    if (!parent) {
        // A root copy keeps what it is not told of the original's world pose (the copied local
        // values are the world ones only when the original is a root itself).
        if (!position) r->transform().setPosition(original.transform().position());
        if (!rotation) r->transform().setRotation(original.transform().rotation());
    }
    if (position) r->transform().setPosition(*position);
    if (rotation) r->transform().setRotation(*rotation);
    // This has to come before adopt, whose activation would otherwise wake the copy.
    if (!active) r->setActiveSelfSilently(false);
    adopt({r}, std::move(owned));
    // Activation inside adopt can run steps that destroy the new copy, and the caller then gets
    // null and not a dead object.
    return r->isAlive() ? r : nullptr;
}

// Takes ownership of all objects before activating any root, so a step that runs on waking finds
// the whole group in the world. The order of `owned` becomes their creation order.
void Engine::adopt(const std::vector<GameObject*>& roots, std::vector<std::unique_ptr<GameObject>> owned) {
    for (auto& o : owned) {
        GameObject& raw = *o;
        objects_.push_back(std::move(o));
        joinWorld(raw);
    }
    for (GameObject* r : roots) r->refreshActivation();
}

// Null and already destroyed objects are ignored, so a second call does not queue an object twice.
// Only the root of the tree is queued; destroyPending walks down to the descendants itself.
void Engine::destroy(GameObject* obj, float delay) {
    if (!obj || !obj->isAlive()) return;
    if (obj->isTemplate()) {
        // A template is shared by every later copy; the game means a copy of it.
        log_.error("cannot destroy the template '" + obj->path() + "'; destroy its copies instead");
        return;
    }
    if (delay > 0) {
        // The object stays alive until then. Called at time 2.0 with a delay of 0.5, the entry
        // falls due at 2.5, when runScheduled calls destroy again without a delay.
        delayedDestroy_.push_back({obj, time_.time() + delay});
        return;
    }
    obj->markDestroyed();
    // The routines of the whole tree end now, not at the end of the frame.
    std::vector<GameObject*> tree{obj};
    // Walks by index because the list grows while it is read: each object appends its children, so
    // the whole tree is reached without recursion.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        stopRoutinesOf(*tree[i]);
        for (Transform* t : tree[i]->transform().children()) tree.push_back(&t->gameObject());
    }
    pendingDestroy_.push_back(obj);
}

void Engine::destroy(Component* c) {
    if (!c || !c->isAlive()) return;
    if (c->gameObject().isTemplate()) {
        log_.error("cannot destroy " + c->typeName() + " of the template '" + c->gameObject().path() +
                   "'; destroy it on a copy instead");
        return;
    }
    c->markDestroyed();
    // The object has to know that it holds a dead component, since the cleanup at the end of
    // destroyPending purges only objects that report one.
    c->gameObject().noteDeadComponent();
    stopAllRoutines(*c);
    pendingComponentDestroy_.push_back(c);
}

void Engine::keepAcrossScenes(GameObject* obj) {
    if (!obj) return;
    // The flag goes on the root because unloadScene looks at roots alone. Asking for a child
    // therefore keeps its whole tree.
    obj->transform().root()->gameObject().setKeepAcrossScenes(true);
}

// A plain name matches an active object at any depth, the earliest created first. A path starts at
// a root: "Hud/Panel/Title" looks for roots named "Hud" and asks each for "Panel/Title". When
// several roots share the name, the search goes on until one leads to an active object.
GameObject* Engine::find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->isAlive() && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o->isAlive() || o->transform().parent() || o->name() != rootName) continue;
        if (Transform* t = o->transform().find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->isAlive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->isAlive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// The lambda captures nothing, so it turns into the same plain function pointer on each call.
// findIndexed needs that to recognise the list it already keeps for this name.
std::vector<Component*> Engine::findComponents(std::string_view typeName, bool includeInactive) {
    return findIndexed(
        typeName, [](const Component& c, std::string_view name) { return Registry::global().isA(c, name); },
        includeInactive);
}

std::vector<Component*> Engine::findIndexed(std::string_view key, bool (*matches)(const Component&, std::string_view),
                                            bool includeInactive) {
    // A kept list is identified by key and function together, so two callers may use the same key
    // with different tests without sharing results.
    Lookup* l = nullptr;
    for (auto& each : lookups_)
        if (each->key == key && each->matches == matches) l = each.get();
    if (!l) {
        lookups_.push_back(std::make_unique<Lookup>());
        l = lookups_.back().get();
        l->key = std::string(key);
        l->matches = matches;
        // The world list is in creation order, so the first fill gives the sorted list that the
        // binary search in componentJoined relies on.
        for (const auto& o : objects_)
            for (std::size_t i = 0; i < o->componentCount(); ++i) {
                Component* c = o->componentAt(i);
                if (c->isAlive() && matches(*c, key)) l->found.push_back({o->worldOrder, c->joinOrder, c});
            }
    }
    std::vector<Component*> out;
    bool dead = false;
    for (const auto& e : l->found) {
        Component* c = e.component.get();
        // A component whose object is dead is left out of the result, but its entry remains until
        // the reference itself reads empty. The list is compacted only when such an empty entry
        // was met, so most repeated lookups erase nothing.
        if (!c || !c->gameObject().isAlive()) {
            dead = dead || !c;
            continue;
        }
        if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(c);
    }
    if (dead)
        l->found.erase(std::remove_if(l->found.begin(), l->found.end(), [](const Lookup::Entry& e) { return !e.component; }),
                       l->found.end());
    return out;
}

// Numbers the component and inserts it into each matching list, sorted by object order and then by
// join order. With entries (3,10) and (5,11), a component added late to object 3 as number 12 goes
// between them, so results stay grouped by object.
void Engine::componentJoined(Component& c) {
    c.joinOrder = nextJoinOrder_++;
    const std::uint64_t objectOrder = c.gameObject().worldOrder;
    for (auto& l : lookups_) {
        if (!l->matches(c, l->key)) continue;
        auto at = std::upper_bound(l->found.begin(), l->found.end(), std::make_pair(objectOrder, c.joinOrder),
                                   [](const std::pair<std::uint64_t, std::uint64_t>& k, const Lookup::Entry& e) {
                                       return k.first != e.objectOrder ? k.first < e.objectOrder
                                                                       : k.second < e.componentOrder;
                                   });
        l->found.insert(at, {objectOrder, c.joinOrder, &c});
    }
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->isAlive() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// The order number must be set before the components join, because their lookup entries copy it,
// and inWorld must be set before noteSteps, which ignores objects outside the world.
void Engine::joinWorld(GameObject& obj) {
    obj.inWorld = true;
    obj.worldOrder = nextWorldOrder_++;
    for (std::size_t i = 0; i < obj.componentCount(); ++i) componentJoined(*obj.componentAt(i));
    noteSteps(obj);
}

// Puts the object into the sorted step list once; the flag makes further calls harmless until
// pruneStepPasses clears it.
void Engine::noteSteps(GameObject& obj) {
    if (!obj.inWorld || obj.inStepPasses) return;
    obj.inStepPasses = true;
    auto at = std::lower_bound(stepObjects_.begin(), stepObjects_.end(), obj.worldOrder,
                               [](const GameObject* o, std::uint64_t order) { return o->worldOrder < order; });
    const std::size_t p = static_cast<std::size_t>(at - stepObjects_.begin());
    stepObjects_.insert(at, &obj);
    if (!inPass_) return;
    // An object older than the pass: the pass reaches it unless it is past it already.
    if (obj.worldOrder < passOrderLimit_) ++passEnd_;
    // An insertion at or before the current place shifts the current object up, so the place moves
    // with it. With the pass at 4 and its end at 10, an older object inserted at 2 gives 5 and 11,
    // and no object runs twice. Inserted at 7, it moves only the end and is still reached.
    if (p <= passAt_) ++passAt_;
}

// Calls f for the enabled components of active objects in the step list. The position and end of
// the pass are members so that noteSteps can correct them, which means one pass must finish before
// another begins.
template <class F>
void Engine::forEachActive(unsigned char skipMissing, F&& f) {
    // Objects created during the pass wait for the next frame; an older object that gains a
    // component during the pass is reached if the pass has not passed it yet.
    inPass_ = true;
    passEnd_ = stepObjects_.size();
    passOrderLimit_ = nextWorldOrder_;
    for (passAt_ = 0; passAt_ < passEnd_; ++passAt_) {
        GameObject* o = stepObjects_[passAt_];
        if (!o->activeInHierarchy() || !o->isAlive()) continue;
        // The count is taken once, so components added to this object by a step wait for a later
        // pass. Activity is checked again before each component, since a step may switch its own
        // object off.
        std::size_t m = o->componentCount();
        for (std::size_t k = 0; k < m && o->activeInHierarchy(); ++k) {
            Component* c = o->componentAt(k);
            // A component that has not started gets through whatever steps it lacks, because its
            // start is still owed. A started one is skipped when its missing-step bits meet the
            // mask.
            if (c->enabled() && (!c->started() || (c->missingSteps() & skipMissing) == 0) && c->isAlive()) f(*c);
        }
    }
    inPass_ = false;
}

void Engine::pruneStepPasses(const std::unordered_set<const GameObject*>* freed) {
    auto drop = [freed](GameObject* o) {
        // Objects about to be freed are matched by address alone and need no flag change, as their
        // memory goes next.
        if (freed && freed->count(o)) return true;
        if (!o->isAlive()) return false;  // its memory stays until its destruction is over
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            const Component* c = o->componentAt(i);
            if (!c->started() || c->missingSteps() != Component::kNoSteps) return false;
        }
        // Clearing the flag lets noteSteps enter the object again when it later gains a component
        // with something to run.
        o->inStepPasses = false;
        return true;
    };
    stepObjects_.erase(std::remove_if(stepObjects_.begin(), stepObjects_.end(), drop), stepObjects_.end());
}

void Engine::frame() {
    inFrame_ = true;
    inSteps_ = true;
    time_.advance();
    input_.beginFrame();

    forEachActive(Component::kNoSteps, [this](Component& c) {
        if (!c.started()) {
            // Marked before the call, so a start that throws is logged once and not tried again in
            // the next pass.
            c.markStarted();
            guarded(c, "start", [&] { c.start(); });
        }
    });
    if (time_.timeScale() > 0) {
        forEachActive(Component::kNoFixedUpdate, [this](Component& c) {
            // A component that appeared after the start pass has not started yet. It is passed
            // over here and gets its start in the update pass.
            if (c.started()) guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); });
        });
        forEachSystem([this](EngineSystem& s) { s.physicsStep(*this); });
    }
    forEachActive(Component::kNoUpdate, [this](Component& c) {
        if (!c.started()) {
            c.markStarted();
            guarded(c, "start", [&] { c.start(); });
            // The start step may have disabled or destroyed its own component, and its update must
            // then not follow.
            if (!c.isActiveAndEnabled()) return;
        }
        guarded(c, "update", [&] { c.update(); });
    });
    resumeRoutines(false);
    runScheduled();
    forEachActive(Component::kNoLateUpdate, [this](Component& c) {
        // Objects created during the update pass have not started, so their late step waits until
        // the next frame has run their start.
        if (c.started()) guarded(c, "lateUpdate", [&] { c.lateUpdate(); });
    });
    resumeRoutines(true);
    // Cleared before destruction, because from here on the loops that need a stable world list are
    // over.
    inSteps_ = false;
    destroyPending();
    if (scenes_) scenes_->afterDestruction(*this);
    forEachSystem([this](EngineSystem& s) { s.endOfFrame(*this); });
    inFrame_ = false;
}

// Takes over the coroutine frame and runs the routine at once up to its first wait, before
// returning. The handle can therefore name a routine that has already finished. An inactive or
// dead owner gets a warning and an empty handle.
RoutineHandle Engine::startRoutine(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    if (!owner.isAlive() || !owner.gameObject().activeInHierarchy()) {
        log_.warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " of " + owner.typeName() +
                     " not started: its object '" + owner.gameObject().path() + "' is inactive");
        return {};
    }
    auto r = std::make_unique<RoutineRunner>();
    r->id = nextRoutineId_++;
    r->name = std::move(name);
    r->owner = &owner;
    r->engine = this;
    Routine::Handle h = routine.release();
    h.promise().runner = r.get();
    r->stack.push_back(h);
    // Running the routine may start others and make the list grow. The runner itself lives on the
    // heap, so this pointer outlasts that.
    RoutineRunner* raw = r.get();
    routines_.push_back(std::move(r));
    // The count lets stopAllRoutines and releaseRoutines return at once for components without
    // routines. Each removal from the list must lower it again while the owner is still set.
    ++owner.routineCount;
    RoutineHandle handle{raw->id};
    runRoutine(*raw);
    return handle;
}

// Drives the innermost coroutine of the stack until it waits or the stack is empty. When A waits
// for child B, the stack goes from [A] to [A, B] and B runs at once; when B ends it is popped and
// A goes on in the same call, with no frame lost.
void Engine::runRoutine(RoutineRunner& r) {
    while (!r.stack.empty() && !r.stopped) {
        Routine::Handle h = r.stack.back();
        r.wait = WaitKind::None;
        // While this is set, the cleanup loops leave the runner and its frames alone, so a routine
        // can stop itself or destroy its owner from inside its own step.
        r.running = true;
        h.resume();
        r.running = false;
        if (h.done()) {
            if (auto err = h.promise().error) {
                // The owner is gone when the fault came after its object was freed mid-step.
                const std::string who = r.owner ? r.owner->typeName() : std::string("a destroyed component");
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& e) {
                    log_.error("routine " + r.name + " of " + who + " failed: " + e.what());
                } catch (...) {
                    log_.error("routine " + r.name + " of " + who + " failed");
                }
                // A fault ends the whole stack; it is not handed to the parent coroutine. The
                // remaining frames are released by the next cleanup.
                r.stopped = true;
                break;
            }
            h.destroy();
            r.stack.pop_back();
            continue;  // the parent goes on at once
        }
        if (r.wait == WaitKind::Child) continue;
        break;
    }
    if (r.stack.empty()) r.stopped = true;
}

// Runs twice a frame, once for ordinary waits and once for end-of-frame waits. A timed or
// conditional wait whose waitFrame is 7 is first looked at in frame 8, even with a delay of zero,
// while an end-of-frame wait with the same number is due in frame 7.
void Engine::resumeRoutines(bool endOfFramePass) {
    const double now = time_.time();
    const double real = time_.realTime();
    const std::int64_t frame = time_.frameCount();
    // Routines started while resuming wait for the next pass.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRunner& r = *routines_[i];
        if (r.stopped || r.running) continue;
        bool due = false;
        if (endOfFramePass) {
            due = r.wait == WaitKind::EndOfFrame && r.waitFrame <= frame;
        } else if (r.waitFrame < frame) {
            switch (r.wait) {
                case WaitKind::Frame: due = true; break;
                case WaitKind::GameTime: due = now + kTimeSlack >= r.until; break;
                case WaitKind::RealTime: due = real + kTimeSlack >= r.until; break;
                case WaitKind::Until: {
                    bool ok = false;
                    try {
                        ok = r.condition && r.condition();
                    } catch (const std::exception& e) {
                        log_.error("condition of routine " + r.name + " failed: " + e.what());
                        // A condition that throws ends its routine, so the same error is not
                        // logged again every frame.
                        r.stopped = true;
                    }
                    due = ok;
                    break;
                }
                default: break;
            }
        }
        // An end-of-frame wait set during this very pass waits for the next frame's.
        if (endOfFramePass && r.wait == WaitKind::EndOfFrame && r.waitFrame == frame && r.running) due = false;
        if (due) runRoutine(r);
    }
    // Drop finished routines.
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineRunner>& r) {
        // A stopped routine may still be on the call stack. Releasing its frame then would destroy
        // code that is executing, so it stays for a later cleanup.
        if (!r->stopped || r->running) return false;
        r->destroyFrames();
        if (r->owner) --r->owner->routineCount;
        return true;
    });
    routines_.erase(it, routines_.end());
}

// Only sets a flag. The list keeps its length, so this can be called from a routine while
// resumeRoutines is walking it.
void Engine::stopRoutine(Component& owner, RoutineHandle h) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->id == h.id) r->stopped = true;
}

void Engine::stopRoutines(Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->name == name) r->stopped = true;
}

void Engine::stopAllRoutines(Component& owner) {
    if (owner.routineCount == 0) return;
    for (auto& r : routines_)
        if (r->owner == &owner) r->stopped = true;
}

void Engine::stopRoutinesOf(GameObject& obj) {
    for (std::size_t i = 0; i < obj.componentCount(); ++i) stopAllRoutines(*obj.componentAt(i));
}

// The operation is looked up now, so a wrong name is reported where it is asked for. A negative
// delay counts as zero, and the rising order number settles ties between calls due at the same
// time.
void Engine::schedule(Component& owner, std::string_view op, float delay, float period) {
    if (!owner.classInfo().op(op)) {
        log_.error("cannot schedule " + std::string(op) + ": " + owner.typeName() + " has no such operation");
        return;
    }
    scheduled_.push_back({&owner, std::string(op), time_.time() + std::max(0.0f, delay), period, scheduleOrder_++});
}

void Engine::cancelScheduled(const Component& owner, std::string_view op) {
    // Compares the raw address because destroyPending calls this for components already marked
    // dead, for which a checked reference would read as none. The entry is emptied and not erased,
    // so indexes into the list stay valid; an empty `op` cancels every call of the owner.
    for (auto& s : scheduled_)
        if (s.owner.raw() == &owner && (op.empty() || s.op == op)) s.owner.reset();
}

bool Engine::isScheduled(const Component& owner, std::string_view op) const {
    for (const auto& s : scheduled_)
        if (s.owner.get() == &owner && (op.empty() || s.op == op)) return true;
    return false;
}

void Engine::runScheduled() {
    const double now = time_.time() + kTimeSlack;
    // Due calls run in the order they fall due (then in the order they were made).
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < scheduled_.size(); ++i)
        if (scheduled_[i].owner && scheduled_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const auto &x = scheduled_[a], &y = scheduled_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // The due calls are copied out before any of them runs, since an operation may schedule or
    // cancel others and so change the list being read.
    std::vector<std::pair<Ref<Component>, std::string>> calls;
    for (std::size_t i : due) {
        auto& s = scheduled_[i];
        calls.emplace_back(s.owner, s.op);
        // The next time counts from the planned one, not from now, so late frames cause no drift:
        // period 0.5, due at 2.0 and run at 2.01, gives 2.5. One frame makes at most one call per
        // entry, so a backlog is worked off over several frames.
        if (s.period > 0) s.due += s.period;
        else s.owner.reset();
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](const Scheduled& s) { return !s.owner; }),
                     scheduled_.end());
    for (auto& [c, op] : calls)
        if (Component* comp = c.get()) comp->call(op, {}, "a scheduled call");

    for (auto& d : delayedDestroy_)
        if (d.obj && d.due <= now) {
            GameObject* o = d.obj.get();
            d.obj.reset();
            // Without a delay, destroy adds to the pending queue and not to this list, so the loop
            // over it is undisturbed. The object is then freed by the destruction pass of the same
            // frame.
            destroy(o);
        }
    delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [](const DelayedDestroy& d) { return !d.obj; }),
                          delayedDestroy_.end());
}

void Engine::destroyPending() {
    // Steps first, memory last: destruction steps may destroy or create more objects, so each
    // round runs the steps of what was destroyed before it, and nothing is freed until every
    // round is over (a step may still reach anything destroyed in this frame).
    std::unordered_set<const GameObject*> finished;
    // The limit stops steps that keep destroying new objects from holding the frame forever. What
    // is left after 16 rounds stays in the queues.
    for (int round = 0; round < 16 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++round) {
        // The queue is emptied before its steps run, so whatever they destroy is collected
        // separately for the next round.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) {
            GameObject& o = c->gameObject();
            if (!o.isAlive()) continue;  // goes with its object below
            // Only a component that has awoken gets closing steps, and onDisable only if it was
            // enabled on an active object, so each closing step answers an opening one.
            if (c->enabled() && c->awoken() && o.activeInHierarchy()) guarded(*c, "onDisable", [&] { c->onDisable(); });
            if (c->awoken()) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
            forEachSystem([c](EngineSystem& s) { s.componentDestroyed(*c); });
            releaseRoutines(*c);
            cancelScheduled(*c, {});
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* o : objs) o->refreshActivation();  // deactivation steps of the whole tree
        // The trees destroyed before this round (descendants included) get their destruction
        // steps; objects destroyed by those steps wait for the next round.
        std::vector<GameObject*> batch;
        for (GameObject* root : objs) {
            std::vector<GameObject*> tree{root};
            for (std::size_t i = 0; i < tree.size(); ++i) {
                GameObject* o = tree[i];
                // The set keeps the steps from running twice. If a child and its parent are both
                // destroyed in one frame, the child is met as a root and again below its parent,
                // but it enters the batch once.
                if (o->isAlive() || !finished.insert(o).second) continue;
                batch.push_back(o);
                for (Transform* t : o->transform().children()) tree.push_back(&t->gameObject());
            }
        }
        // The batch is complete before the first step runs, so steps that change the hierarchy
        // cannot alter who is in it.
        for (GameObject* o : batch) freeObject(*o);
    }
    if (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty())
        log_.error("destruction steps keep destroying more; the rest is destroyed at the end of the next frame");

    // The step list holds plain pointers, so it must let go of the finished objects before their
    // memory is released.
    pruneStepPasses(finished.empty() ? nullptr : &finished);
    if (!finished.empty()) {
        std::vector<std::unique_ptr<GameObject>> kept, doomed;
        kept.reserve(objects_.size());
        // Splitting in list order keeps the survivors in creation order, which the searches and
        // the first fill of a lookup depend on.
        for (auto& o : objects_) (finished.count(o.get()) ? doomed : kept).push_back(std::move(o));
        objects_.swap(kept);
        doomed.clear();  // freed once the world list is whole again
    }
    // Components destroyed alone whose steps are still to come stay until they have run.
    if (pendingComponentDestroy_.empty())
        for (auto& o : objects_)
            if (o->hasDeadComponents()) o->purgeDeadComponents();

    for (auto& r : routines_)
        if (r->stopped && !r->running) {
            r->destroyFrames();
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineRunner>& r) {
                                       if (!r->stopped || r->running) return false;
                                       if (r->owner) --r->owner->routineCount;
                                       return true;
                                   }),
                    routines_.end());
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](const Scheduled& s) { return !s.owner; }),
                     scheduled_.end());
}

// Each component's own step comes before the systems are told of it, and the object itself is
// reported after all its components. Routines are released last, when no further step of this
// object will run.
void Engine::freeObject(GameObject& o) {
    // The destruction steps of one destroyed object; its memory goes in destroyPending.
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c->awoken()) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        forEachSystem([c](EngineSystem& s) { s.componentDestroyed(*c); });
    }
    forEachSystem([&o](EngineSystem& s) { s.objectDestroyed(o); });
    for (std::size_t i = 0; i < o.componentCount(); ++i) releaseRoutines(*o.componentAt(i));
}

void Engine::releaseRoutines(Component& c) {
    // Routines must not outlive the component they belong to: they forget it before it is freed.
    if (c.routineCount == 0) return;
    for (auto& r : routines_)
        if (r->owner == &c) {
            r->stopped = true;
            if (!r->running) r->destroyFrames();
            // runRoutine checks for this null when it reports a fault, and the cleanup loops check
            // it before lowering the owner's count.
            r->owner = nullptr;
        }
    c.routineCount = 0;
}

void Engine::unloadScene() {
    for (auto& o : objects_)
        if (o->isAlive() && !o->transform().parent() && !o->keepAcrossScenes()) destroy(o.get());
    forEachSystem([this](EngineSystem& s) { s.sceneUnloaded(*this); });
    // Outside the steps there is no later pass to wait for, so the objects go now. During them,
    // the loops over objects and routines count on lists that do not shrink.
    if (!inSteps_) destroyPending();
}

}  // namespace rt
