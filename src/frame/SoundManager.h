#pragma once
// The game's sound effects and spoken lines by kind, and the choice of the voice-over
// language (kept in the preferences store, following the translation language until the
// player picks one).
//
// The manager is made from the resource object "SoundManager" at the first play of the
// process and survives scene loads: its descendants carry the packs (SoundPack), their
// parents the groups (SoundGroup), and its `source` template gives the 16 voices. A play
// passes the settings' voice switch and volume, the pack's and the group's minimum delays
// (real time, so they run on while the game is paused) and the group's no-overlap rule,
// then takes the first free voice. The manager also watches the player's active ship and
// calls out damage to hull and sails, empty ammunition, floating barrels nearby and the
// rum. Game thread only.
#include <string>
#include <vector>

#include "frame/eSoundFX.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AudioClip;
class AudioSource;
class GameObject;
class Ship;
class SoundPack;
template <class T> class TypeBuilder;

class SoundManager : public Component {
public:
    static constexpr int voiceCount = 16;

    // Plays a kind once with its group's rules; the voice that plays it, or none.
    static AudioSource* Play(eSoundFX type);
    // With useGroup false the group's minimum delay and no-overlap rule are not checked.
    static AudioSource* Play(eSoundFX type, bool useGroup);
    // As Play(type), with the voice moved to the object's position.
    static AudioSource* Play(eSoundFX type, GameObject* object);
    // As above, looping, from a random point in the first second of the clip.
    static AudioSource* PlayLooped(eSoundFX type, GameObject* object);

    // Fades a playing voice to silence over `seconds` of game time, then stops it (at once
    // below 0.05 s). FadeOutStart runs FadeOut on the manager; nothing without one.
    static void FadeOutStart(AudioSource* source, float seconds);
    Routine FadeOut(Ref<AudioSource> source, float seconds);

    // The stored voice-over language; without one "RU" or "UA" when that is the
    // translation language, else "EN".
    static std::string GetVoiceoversLanguage();
    // Stores the code and writes the preferences store; the manager takes it at the next
    // scene load.
    static void SetVoiceoversLanguage(const std::string& code);

    // The preference key (spelled so in stored preferences).
    static inline const std::string prefKey = "VoiceoversLanague";

    void Start() override;
    void OnDestroy() override;

    // Every pack among the manager's descendants, in hierarchy order.
    std::vector<Ref<SoundPack>> soundPack;
    // The voice template: an object with an audio source (set up in the resource).
    Ref<GameObject> source;
    // The voices, and the pack last started on each.
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<SoundPack>> spInSource;
    // "EN" (or empty) plays the packs' own clips; another code the clips of "VO_" + code.
    std::string voiceoversLanguage;

    static inline Ref<SoundManager> instance;
    // Set when the application quits: no manager is made any more, plays return none.
    static inline bool applicationIsQuiting = false;

    // Content field: "source" (a template reference).
    static void Describe(TypeBuilder<SoundManager>& type);

private:
    // Makes the manager from the resource (steps of the first play); none when quitting
    // or when the resource cannot be made.
    static SoundManager* Init();
    void CollectPacks();
    void MakeVoices();
    AudioSource* PlayPack(eSoundFX type, GameObject* object, bool looped, bool useGroup);
    std::shared_ptr<AudioClip> ClipFor(const SoundPack& pack) const;

    // The watch routines over the player's active ship.
    static Ship* WatchedShip();
    Routine WatchBarrels();
    Routine WatchRum();
    Routine WatchShipCondition();
    Routine PlayAfter(eSoundFX type, float seconds);
};
