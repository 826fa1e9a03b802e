/*
 * Answers clip timing questions about an animator, giving 0 where there is no initialised animator
 * to ask.
 */
#include "services/animation_helper.hpp"

#include "runtime/anim/animator.hpp"

float AnimationHelper::getAnimationLength(const rt::Animator* animator, const std::string& animName) {
    if (!animator || !animator->isInitialized()) return 0;
    return animator->clipLength(animName);
}

float AnimationHelper::getCurrentStateTime(const rt::Animator* animator, int layer) {
    // Only layer 0 is answered; others give 0.
    if (!animator || layer != 0 || !animator->isInitialized()) return 0;
    const rt::AnimatorStateInfo info = animator->currentStateInfo();
    if (info.name.empty()) return 0;
    const rt::AnimatorController& c = *animator->controller;
    const rt::AnimationClip* clip = c.stateClip(c.stateIndex(info.name));
    if (!clip) return 0;
    // Normalised time is a fraction of the clip: 0.25 of a 2 second clip gives 0.5.
    return static_cast<float>(clip->length) * info.normalizedTime;
}
