#pragma once
// A group of sound packs: sits on the parent object of its packs in the sound resource
// (the object's name is also the folder of the group's voice-over clips). Packs of one
// group share a minimum delay and, when asked, never overlap. Owned by its game object.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SoundGroup : public Component {
public:
    // Seconds before any pack of the group may play again (0: none).
    float delay = 0;
    // A pack of the group does not start while another of the group is still playing.
    bool dontOverlapSounds = true;
    // Real time since start before which no pack of the group plays.
    float nextPlayMinTime = 0;

    // Content fields: "delay", "dontOverlapSounds".
    static void Describe(TypeBuilder<SoundGroup>& type);
};
