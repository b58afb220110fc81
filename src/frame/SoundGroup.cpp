/*
 * Exposes the group's two authored settings to content; nextPlayMinTime is run-time state and
 * stays out.
 */
#include "frame/SoundGroup.h"

#include "platform/core/TypeBuilder.h"

void SoundGroup::Describe(TypeBuilder<SoundGroup>& type) {
    type.Field("delay", &SoundGroup::delay).Field("dontOverlapSounds", &SoundGroup::dontOverlapSounds);
}

REGISTER_COMPONENT(SoundGroup, Component)
