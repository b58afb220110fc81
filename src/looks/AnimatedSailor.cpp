/*
 * Switches a figure between two animation clips by cross-fading, and does nothing when the object
 * has no Animation.
 */
#include "looks/AnimatedSailor.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Animation.h"

void AnimatedSailor::Describe(TypeBuilder<AnimatedSailor>& type) {
    type.Message("Walk", &AnimatedSailor::Walk).Message("Stop", &AnimatedSailor::Stop);
}
REGISTER_COMPONENT(AnimatedSailor, Component)

void AnimatedSailor::Start() {
    Animation* anim = GetComponent<Animation>();
    if (!anim) return;
    // The speed is set once on the clip's state, before any walk starts; a missing "walk" clip is
    // skipped.
    if (Animation::State* walk = (*anim)["walk"]) walk->speed = walkSpeed;
    anim->Play("idle");
}

void AnimatedSailor::Walk() {
    if (Animation* anim = GetComponent<Animation>()) anim->CrossFade("walk", walkFade);
}

void AnimatedSailor::Stop() {
    if (Animation* anim = GetComponent<Animation>()) anim->CrossFade("idle", stopFade);
}
