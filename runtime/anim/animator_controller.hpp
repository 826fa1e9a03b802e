// The shared data of an animator: parameters with their defaults, clips of sprite frames with
// their events, states that play clips, and the transitions between states. Loaded once per
// file (see controller_loader.hpp for the file format) and shared by every animator using it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/asset.hpp"

namespace rt {

class Sprite;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

// An operation called by name on the object's components when playback crosses `time`.
struct AnimationEvent {
    double time = 0;       // seconds from the start of the clip
    std::string function;  // operation name
    bool hasParam = false;
    std::string param;     // passed as the one argument to operations that take one
};

struct AnimationClip {
    std::string name;
    std::vector<std::string> framePaths;           // sprite asset paths, as written
    std::vector<std::shared_ptr<Sprite>> frames;   // same order; null where a sprite failed to load
    double frameDuration = 0;  // seconds each frame shows (the last one holds to the end)
    double length = 0;         // seconds
    bool loop = true;
    std::vector<AnimationEvent> events;  // sorted by time, file order among equal times

    // The frame shown at `seconds` into one pass of the clip (0 when there are no frames).
    int frameAt(double seconds) const;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, or -1 for "Any"
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    bool canTransitionToSelf = false;  // "Any" transitions only
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips, -1 for a state without a clip
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying the speed, -1 for none
    std::vector<int> transitions;  // outgoing, in file order (indices into transitions)
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  // indices into transitions, in file order
    int defaultState = -1;

    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    int clipIndex(std::string_view name) const;
    const AnimationClip* clip(std::string_view name) const;
    const AnimationClip* stateClip(int state) const;
    // Seconds one pass of a state lasts for normalised time: its clip's length, or 1 s for a
    // state without a clip or with an empty clip (so that exit times still mean something).
    double stateLength(int state) const;

    // Fills the name tables; call after the lists are complete.
    void index();

    // True the first time a key is seen: animators sharing this controller report a misspelt
    // parameter or state once, not once per object per frame.
    bool firstWarning(const std::string& key) const { return warned_.insert(key).second; }

private:
    std::map<std::string, int, std::less<>> parameterByName_;
    std::map<std::string, int, std::less<>> stateByName_;
    std::map<std::string, int, std::less<>> clipByName_;
    mutable std::set<std::string> warned_;
};

const char* parameterTypeName(AnimatorParameterType type);
const char* conditionModeName(ConditionMode mode);

}  // namespace rt
