// Plays an animator controller on its object: keeps the parameter values, runs the state
// machine, fires clip events and shows the current frame on the object's SpriteRenderer (or,
// on an interface element without one, on its UiImage).
//
// It runs in the late step, so that parameters set in any per-frame step or routine of the
// same frame are seen at once and the frame it shows is the one drawn. It uses the game frame
// time: a time scale of 0 freezes it (no transitions, no time, no events). Each frame:
// transitions (those from "Any" first, then the current state's) are evaluated once, then the
// state's time advances by frame time x speed x state speed (x its speed parameter), the
// events crossed are fired and the frame's sprite is set.
//
// A disabled animator does nothing and its sprite stays; enabled again it goes on where it
// was. An object deactivated and activated again starts over, like a fresh one: default
// state, time 0 and parameters at their defaults (pooled effects replay from the start).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/animator_controller.hpp"
#include "runtime/core/component.hpp"

namespace rt {

template <class T>
class ComponentClass;

struct AnimatorStateInfo {
    std::string name;          // empty when nothing plays
    float normalizedTime = 0;  // passes of the clip since the state was entered (1.5 = half into the second)
    float length = 0;          // seconds of one pass (the clip length; 1 for a state without a clip)
    bool loop = false;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    // Parameters by name. An unknown name or one of another type logs a warning (once per name
    // and controller) and does nothing; getters then return 0 / false.
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInt(std::string_view name, int value);
    int getInt(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // also reads whether a trigger is set
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Switches to a state at once, at a normalised time (0 = its start); an unknown name logs a
    // warning and changes nothing.
    void play(std::string_view stateName, float normalizedTime = 0);
    std::string currentStateName() const;
    AnimatorStateInfo currentStateInfo() const;
    // Index of the current clip's frame being shown (0 without frames).
    int currentFrameIndex() const;

    // Has a controller with at least one state.
    bool isInitialized() const;
    // Seconds of the controller's clip of that name; 0 without a controller or such a clip.
    float clipLength(std::string_view clipName) const;
    const std::vector<AnimationClip>& clips() const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    static void describe(ComponentClass<Animator>& c);
    // The same by value, for calls by name.
    bool getBoolByName(std::string name) const;
    float getFloatByName(std::string name) const;
    void setTriggerByName(std::string name);

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // Window of normalised time covered by the last advance, for exit times.
    struct Window {
        double from = 0;
        double to = 0;
        bool inclusive = false;
        bool valid = false;
    };

    // Starts over on `controller` when it changed (or when a reset is due).
    void syncController() const;
    void reset() const;
    // The parameter of that name and type, or -1 after a warning.
    int param(std::string_view name, AnimatorParameterType type, bool triggerAsBool = false) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    void enter(int state, double normalizedTime) const;
    bool evaluateTransitions();
    bool passes(const AnimatorTransition& t) const;
    bool exitTimeCrossed(float exitTime) const;
    void advance(double seconds);
    void fireEvents(const AnimationClip& clip, double from, double to, bool inclusive);
    void dispatch(const AnimatorController& owner, const AnimationClip& clip, const AnimationEvent& ev);
    void showFrame();
    double clipPosition() const;

    // Playback state; mutable because reading the state of an animator whose controller was
    // just assigned starts it (as the first frame would).
    mutable std::shared_ptr<AnimatorController> bound_;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable double time_ = 0;      // seconds since the state was entered (state speed applied)
    mutable bool entering_ = false;  // the next advance starts at the entry time, inclusive
    mutable Window window_;
    mutable unsigned generation_ = 0;  // bumped on every change of state, to notice it inside events
    mutable bool warnedNoController_ = false;
    bool resetOnEnable_ = false;
};

}  // namespace rt
