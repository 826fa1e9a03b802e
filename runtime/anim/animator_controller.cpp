/*
 * Answers the animator's lookups on a controller: names to indices, states to clips, seconds to
 * frames. Name lookups read the tables built by index(), so it must run once the lists are filled
 * and again after names or positions change. Something not found gives -1 or a null pointer, not
 * an error.
 */
#include "runtime/anim/animator_controller.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

int AnimationClip::frameAt(double seconds) const {
    if (frames.empty() || frameDuration <= 0) return 0;
    // The microsecond of allowance keeps a frame boundary reached by summing frame times (each
    // a float, 1/60 s rounded) on the frame it was meant to start.
    double i = std::floor((seconds + 1e-6) / frameDuration);
    if (i < 0) return 0;
    // Clamped before the cast, so a huge time can't overflow the int. With four frames of 0.1 s,
    // 0.25 s gives frame 2 and 0.9 s stays on frame 3.
    return static_cast<int>(std::min<double>(i, static_cast<double>(frames.size() - 1)));
}

namespace {

int lookup(const std::map<std::string, int, std::less<>>& table, std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? -1 : it->second;
}

}  // namespace

int AnimatorController::parameterIndex(std::string_view name) const { return lookup(parameterByName_, name); }
int AnimatorController::stateIndex(std::string_view name) const { return lookup(stateByName_, name); }
int AnimatorController::clipIndex(std::string_view name) const { return lookup(clipByName_, name); }

const AnimationClip* AnimatorController::clip(std::string_view name) const {
    int i = clipIndex(name);
    // Points into clips, so it holds until that vector changes.
    return i < 0 ? nullptr : &clips[static_cast<std::size_t>(i)];
}

const AnimationClip* AnimatorController::stateClip(int state) const {
    // Also takes the animator's -1 for "nothing plays".
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    int c = states[static_cast<std::size_t>(state)].clip;
    return c < 0 ? nullptr : &clips[static_cast<std::size_t>(c)];
}

double AnimatorController::stateLength(int state) const {
    const AnimationClip* c = stateClip(state);
    // Callers divide by this, so it must not be 0.
    return c && c->length > 0 ? c->length : 1.0;
}

void AnimatorController::index() {
    parameterByName_.clear();
    stateByName_.clear();
    clipByName_.clear();
    // emplace leaves an existing entry alone: with duplicate names the first in the list wins,
    // here and in the two tables below.
    for (std::size_t i = 0; i < parameters.size(); ++i) parameterByName_.emplace(parameters[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < states.size(); ++i) stateByName_.emplace(states[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < clips.size(); ++i) clipByName_.emplace(clips[i].name, static_cast<int>(i));
}

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

const char* conditionModeName(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If: return "If";
        case ConditionMode::IfNot: return "IfNot";
        case ConditionMode::Greater: return "Greater";
        case ConditionMode::Less: return "Less";
        case ConditionMode::Equals: return "Equals";
        case ConditionMode::NotEqual: return "NotEqual";
    }
    // Reached by a value that matches no enumerator.
    return "?";
}

}  // namespace rt
