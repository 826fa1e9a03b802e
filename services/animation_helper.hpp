// Questions about an animator's clips: how long a named clip lasts, and how far into its
// current state it is in seconds. Both answer 0 rather than failing when there is nothing to ask.
#pragma once
#include <string>

namespace rt {
class Animator;
}

class AnimationHelper {
public:
    // Seconds of the clip named `animName` in the animator's controller; 0 without an animator,
    // an initialised controller or such a clip.
    static float getAnimationLength(const rt::Animator* animator, const std::string& animName);
    // Seconds into the current state: its clip's length times its normalised time (so later
    // passes of a looping clip count on). 0 when nothing plays, the state has no clip, or the
    // layer does not exist (animators have the one layer 0).
    static float getCurrentStateTime(const rt::Animator* animator, int layer);
};
