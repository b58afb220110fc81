#pragma once
// The clips of one kind of sound in the sound resource: one is drawn for each play, at a
// volume factor and an optional pitch spread, no sooner than its minimum delay allows.
// The group is its parent object's, found when the sound manager starts. Owned by its
// game object.
#include <memory>
#include <vector>

#include "frame/eSoundFX.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioClip;
class SoundGroup;
template <class T> class TypeBuilder;

class SoundPack : public Component {
public:
    eSoundFX type = eSoundFX::none;
    // Multiplies the voice volume.
    float volumeMul = 1;
    // The spread of the pitch around 1, in percent (0 or less: always 1).
    int pitchVariationInPercent = 0;
    // The English clips; their names also name the voice-over clips of other languages.
    std::vector<std::shared_ptr<AudioClip>> clip;
    // Seconds before this kind may play again (0: none).
    float delay = 0;
    Ref<SoundGroup> soundGroup;
    // Real time since start before which the pack is silent.
    float nextPlayMinTime = 0;

    // Content fields: "type" (the kind's number, in "fields" since "type" names the
    // component), "volumeMul", "pitchVariationInPercent", "clip" (resource paths), "delay".
    static void Describe(TypeBuilder<SoundPack>& type);
};
