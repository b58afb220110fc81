/*
 * Plays sounds by kind through a fixed pool of voices and runs the routines that comment on the
 * player's ship. The static Play functions and PlayLooped make the manager on demand through Init,
 * which gathers packs and voices, and then funnel into PlayPack. There the settings, delays and
 * group rules may each turn a request down before a voice is taken, and ClipFor picks the clip in
 * the current language. The watch routines started in Start poll the ship and use the same Play
 * functions, so their lines obey the same limits and may be dropped silently.
 */
#include "frame/SoundManager.h"

#include <algorithm>

#include "frame/SoundGroup.h"
#include "frame/SoundPack.h"
#include "frame/Trl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCaptain.h"
#include "state/eCargo.h"
#include "ui/MUI_data.h"

namespace {

// Quitting is final for the process; a test starts with the manager's statics afresh.
[[maybe_unused]] const bool registered = [] {
    Engine::Get().AddSystem(EnginePhase::Shutdown, [] { SoundManager::applicationIsQuiting = true; });
    Engine::Get().AddSystem(EnginePhase::Reset, [] {
        SoundManager::applicationIsQuiting = false;
        SoundManager::instance = nullptr;
    });
    return true;
}();

// A delay of d seconds lasts from 0.75 d to 1.25 d, so repeated lines do not fall into step.
float DrawDelay(float delay) { return Random::Range(0.75f * delay, 1.25f * delay); }

}  // namespace

// ---- Voice-over language ------------------------------------------------------------------

std::string SoundManager::GetVoiceoversLanguage() {
    if (Prefs::HasKey(prefKey)) return Prefs::GetString(prefKey);
    const std::string language = Trl::GetLanguage();
    if (language == "RU" || language == "UA") return language;
    return "EN";
}

void SoundManager::SetVoiceoversLanguage(const std::string& code) {
    Prefs::SetString(prefKey, code);
    Prefs::Save();
}

// ---- Making the manager -------------------------------------------------------------------

SoundManager* SoundManager::Init() {
    // A failed attempt leaves `instance` empty, so the next play tries again from the start.
    if (applicationIsQuiting) return nullptr;
    GameObject* original = Templates::Get("SoundManager");
    if (original == nullptr) return nullptr;  // logged by the template library
    GameObject* go = Object::Instantiate(*original);
    auto* manager = go->GetComponent<SoundManager>();
    if (manager == nullptr) {
        Log::Error("SoundManager: the resource object 'SoundManager' has no SoundManager");
        Object::Destroy(go);
        return nullptr;
    }
    Object::DontDestroyOnLoad(go);
    instance = manager;
    manager->CollectPacks();
    manager->MakeVoices();
    manager->voiceoversLanguage = GetVoiceoversLanguage();
    // A language chosen in the menu is taken at the next scene load.
    Engine::Get().AddSceneLoadedListener([](Scene&) {
        if (instance) instance->voiceoversLanguage = GetVoiceoversLanguage();
    });
    return manager;
}

void SoundManager::CollectPacks() {
    soundPack.clear();
    for (SoundPack* pack : GetComponentsInChildren<SoundPack>(true)) {
        Transform* parent = pack->transform()->parent();
        // Only the direct parent counts as the group; a SoundGroup higher up is not found, and the
        // pack then has no group rules.
        pack->soundGroup = parent ? parent->gameObject()->GetComponent<SoundGroup>() : nullptr;
        soundPack.emplace_back(pack);
    }
    if (soundPack.empty()) Log::Error("Missing SoundPack  children in SoundManager object");
}

// Leaves either all voices or none. PlayPack indexes spInSource by positions in `sources`, so
// spInSource must never be the shorter one; with no voices every play finds no free one and
// returns none.
void SoundManager::MakeVoices() {
    sources.clear();
    spInSource.assign(voiceCount, nullptr);
    for (int i = 0; i < voiceCount; ++i) {
        AudioSource* voice = nullptr;
        if (source) {
            // As children of the manager the voices survive scene loads together with it.
            GameObject* copy = Object::Instantiate(*source, transform());
            voice = copy->GetComponent<AudioSource>();
        }
        if (voice == nullptr) {
            Log::Error("SoundManager: the voice template has no audio source");
            sources.clear();
            return;
        }
        sources.emplace_back(voice);
    }
}

void SoundManager::Start() {
    StartCoroutine(WatchBarrels());
    StartCoroutine(WatchRum());
    StartCoroutine(WatchShipCondition());
}

void SoundManager::OnDestroy() {
    // A manager that is not the current one must not clear the reference to the one that is.
    if (instance.get() == this) instance = nullptr;
}

// ---- Playing ------------------------------------------------------------------------------

AudioSource* SoundManager::Play(eSoundFX type) { return Play(type, true); }

AudioSource* SoundManager::Play(eSoundFX type, bool useGroup) {
    SoundManager* manager = instance ? instance.get() : Init();
    return manager ? manager->PlayPack(type, nullptr, false, useGroup) : nullptr;
}

AudioSource* SoundManager::Play(eSoundFX type, GameObject* object) {
    SoundManager* manager = instance ? instance.get() : Init();
    return manager ? manager->PlayPack(type, object, false, true) : nullptr;
}

AudioSource* SoundManager::PlayLooped(eSoundFX type, GameObject* object) {
    SoundManager* manager = instance ? instance.get() : Init();
    return manager ? manager->PlayPack(type, object, true, true) : nullptr;
}

std::shared_ptr<AudioClip> SoundManager::ClipFor(const SoundPack& pack) const {
    if (pack.clip.empty()) return nullptr;
    // The clip is drawn before the language is looked at, because a translated clip is found by
    // the name of the one drawn.
    std::shared_ptr<AudioClip> clip = pack.clip[Random::Range(0, static_cast<int>(pack.clip.size()))];
    if (!clip || voiceoversLanguage.empty() || voiceoversLanguage == "EN") return clip;
    // A pack without a group has its language's clip directly under the language folder.
    std::string path = "VO_" + voiceoversLanguage + "/";
    if (pack.soundGroup) path += pack.soundGroup->gameObject()->name() + "/";
    // For language "RU", a group object named "Crew" and a clip named "storm1" the path is
    // "VO_RU/Crew/storm1".
    path += clip->name();
    std::shared_ptr<AudioClip> spoken = AudioClips::Load(path);
    // There is no fallback to the pack's own clip: PlayPack gets none, returns without a sound and
    // starts no delays.
    if (!spoken) Log::Warning("clip not found " + path);
    return spoken;
}

AudioSource* SoundManager::PlayPack(eSoundFX type, GameObject* object, bool looped, bool useGroup) {
    // A voice volume below 0.1 counts as switched off.
    if (!MUI_data::Get(eCheck::soundVoice) || MUI_data::GetFloat(eSlider::volumeVoice) < 0.1f) return nullptr;
    SoundPack* pack = nullptr;
    // The first pack of the kind in hierarchy order wins; later ones of the same kind are not
    // reached.
    for (const Ref<SoundPack>& p : soundPack)
        if (p && p->type == type) {
            pack = p.get();
            break;
        }
    if (pack == nullptr) return nullptr;
    const float now = Time::realtimeSinceStartup();
    if (now < pack->nextPlayMinTime) return nullptr;
    SoundGroup* group = pack->soundGroup.get();
    if (useGroup && group) {
        if (now < group->nextPlayMinTime) return nullptr;
        if (group->dontOverlapSounds)
            for (size_t i = 0; i < sources.size(); ++i) {
                // spInSource keeps a pack after its sound has ended, hence the isPlaying test. The
                // requested pack itself counts too, so it cannot overlap its own earlier play.
                SoundPack* other = spInSource[i].get();
                if (other && other->soundGroup.get() == group && sources[i] && sources[i]->isPlaying())
                    return nullptr;
            }
    }
    int voice = -1;
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i] && !sources[i]->isPlaying()) {
            voice = static_cast<int>(i);
            break;
        }
    // With all voices busy the request is dropped; no running sound is cut off for it.
    if (voice < 0) return nullptr;
    std::shared_ptr<AudioClip> clip = ClipFor(*pack);
    if (!clip) return nullptr;

    // Delays begin only once the play is certain, and count from the start of the clip, not its
    // end. A delay of 8 blocks for 6 to 10 seconds.
    if (pack->delay > 0) pack->nextPlayMinTime = now + DrawDelay(pack->delay);
    // Starts the group's delay even when useGroup is false: such a play skips the checks but still
    // holds back later ones.
    if (group && group->delay > 0) group->nextPlayMinTime = now + DrawDelay(group->delay);

    AudioSource* out = sources[voice].get();
    spInSource[voice] = pack;
    out->SetClip(clip);
    if (object != nullptr) out->transform()->SetPosition(object->transform()->position());
    // Voices are reused, so volume, pitch, time and loop are all set anew here; a finished fade,
    // for one, leaves its voice at volume 0.
    out->SetVolume(MUI_data::GetFloat(eSlider::volumeVoice) * pack->volumeMul);
    // Our choice for the spread: p percent around 1, a draw from 1 - p/2 % to 1 + p/2 %
    // (halves in whole percent).
    float pitch = 1;
    if (pack->pitchVariationInPercent > 0) {
        // Whole-number division: 10 gives 0.95 to 1.05, 5 gives 0.98 to 1.02, and 1 gives 0, which
        // leaves the pitch at 1.
        const int half = pack->pitchVariationInPercent / 2;
        pitch = Random::Range((100.0f - half) / 100.0f, (100.0f + half) / 100.0f);
    }
    out->SetPitch(pitch);
    // The random start keeps loops of the same clip that begin together from running in step.
    out->SetTime(looped ? Random::Range(0.0f, 1.0f) : 0.0f);
    out->SetLoop(looped);
    out->Play();
    return out;
}

// ---- Fading out ---------------------------------------------------------------------------

void SoundManager::FadeOutStart(AudioSource* source, float seconds) {
    if (instance && source) instance->StartCoroutine(instance->FadeOut(source, seconds));
}

Routine SoundManager::FadeOut(Ref<AudioSource> voice, float seconds) {
    if (!voice) co_return;
    if (seconds < 0.05f) {
        voice->Stop();
        co_return;
    }
    // The rate is fixed at the start, which makes the fade linear: from 0.8 over 2 seconds it is
    // 0.4 per second, so 0.6 is left after half a second.
    const float rate = voice->volume() / seconds;
    // The voice may be destroyed during a wait, so the reference is tested again before each step.
    while (voice) {
        const float v = std::max(voice->volume() - Time::deltaTime() * rate, 0.0f);
        voice->SetVolume(v);
        if (v <= 0) {
            voice->Stop();
            co_return;
        }
        co_await NextFrame{};
    }
}

// ---- Watching the player's ship -----------------------------------------------------------

Ship* SoundManager::WatchedShip() {
    // None without ship controls or while in town; the ship itself may be missing too, so callers
    // test the result.
    if (!ShipControl::instance || Player::IsInTown()) return nullptr;
    return ShipControl::GetShip();
}

Routine SoundManager::WatchBarrels() {
    for (;;) {
        co_await WaitForSeconds{1};
        // Asked every second for as long as a barrel is within 40 units; the delays of the pack
        // and group space the warnings out.
        if (Ship* ship = WatchedShip(); ship && ShipsManager::IsBarrelInDist(ship->transform()->position(), 40))
            Play(eSoundFX::barrels_warning);
    }
}

Routine SoundManager::WatchRum() {
    // The integer draw leaves out its upper end: the first look comes after 30 to 89 seconds,
    // later ones 120 to 179 seconds apart.
    co_await WaitForSeconds{static_cast<float>(Random::Range(30, 90))};
    for (;;) {
        const float wait = static_cast<float>(Random::Range(120, 180));
        Ship* ship = WatchedShip();
        // Tested only at this moment. If one condition fails, the next chance comes after the full
        // wait; the manifest is checked before its captains are read.
        if (ship && ship->mode == eShipMode::sail && ship->GetCargoCount(ToInt(eCargo::rum)) > 0 &&
            !ship->UsesRum() && ship->manifest && ship->manifest->captains &&
            ship->manifest->captains->HasCaptain(ToInt(eCaptain::Soveen)))
            Play(eSoundFX::rum);
        co_await WaitForSeconds{wait};
    }
}

Routine SoundManager::PlayAfter(eSoundFX type, float seconds) {
    co_await WaitForSeconds{seconds};
    Play(type);
}

namespace {

// What the ship-condition watch compares: integer percentages of the type's maxima.
struct ShipCondition {
    int uid = 0;
    int hull = 0, hullLeft = 0, sail = 0, sailBack = 0;
    int ammo[4] = {0, 0, 0, 0};
};

// Rounds down, so 1 of 200 is already 0 percent, and a threshold of 0 means less than one percent
// left. A maximum of 0 gives 0.
int Percent(int value, int maximum) { return maximum > 0 ? value * 100 / maximum : 0; }

// The ship must have a manifest; WatchShipCondition checks that before calling.
ShipCondition ConditionOf(const Ship& ship) {
    ShipCondition c;
    const Manifest& m = *ship.manifest;
    c.uid = m.uid;
    const int maxHull = ShipData::GetHull(m), maxSail = ShipData::GetSail(m);
    c.hull = Percent(m.GetHull(), maxHull);
    c.hullLeft = Percent(m.GetHullLeft(), maxHull);
    c.sail = Percent(m.GetSail(), maxSail);
    c.sailBack = Percent(m.GetSailBack(), maxSail);
    // The order has to match the `empty` lines in WatchShipCondition, which pairs the two by
    // index.
    const eCargo kinds[4] = {eCargo::ball, eCargo::chainball, eCargo::crewball, eCargo::explball};
    for (int i = 0; i < 4; ++i) c.ammo[i] = ship.GetCargoCount(static_cast<int>(kinds[i]));
    return c;
}

// True only on the step that crosses the threshold: 12 to 10 falls to 10, 10 to 8 does not. After
// a repair above it, the next fall counts again.
bool FellTo(int before, int now, int threshold) { return before > threshold && now <= threshold; }

}  // namespace

Routine SoundManager::WatchShipCondition() {
    ShipCondition last;
    bool haveLast = false;
    for (;;) {
        co_await WaitForSeconds{0.5f};
        Ship* ship = WatchedShip();
        // `last` is kept while there is no ship to watch, so the same ship is later compared with
        // its state before the gap.
        if (ship == nullptr || !ship->manifest) continue;
        const ShipCondition now = ConditionOf(*ship);
        // The first look at a ship only sets the baseline; otherwise the difference between two
        // ships would be called out as damage.
        if (!haveLast || now.uid != last.uid) {
            last = now;
            haveLast = true;
            continue;
        }
        // One line at most: a drop from 25 to 8 percent crosses both thresholds but asks only for
        // the graver one.
        if (FellTo(last.hull, now.hull, 10) || FellTo(last.hullLeft, now.hullLeft, 10))
            Play(eSoundFX::ship_damage_10);
        else if (FellTo(last.hull, now.hull, 20) || FellTo(last.hullLeft, now.hullLeft, 20))
            Play(eSoundFX::ship_damage_20);
        // These tests are independent. A front sail going from 70 to 0 asks for the destroyed, the
        // 35 and the 60 line in this order, so within a no-overlap group the gravest gets the
        // first chance.
        if (FellTo(last.sail, now.sail, 0)) Play(eSoundFX::front_sail_destroyed);
        if (FellTo(last.sailBack, now.sailBack, 0)) Play(eSoundFX::back_sail_destroyed);
        if (FellTo(last.sail, now.sail, 35)) Play(eSoundFX::repair_front_sail);
        if (FellTo(last.sailBack, now.sailBack, 35)) Play(eSoundFX::repair_back_sail);
        if (FellTo(last.sail, now.sail, 60) || FellTo(last.sailBack, now.sailBack, 60)) Play(eSoundFX::repair_sails);
        const eSoundFX empty[4] = {eSoundFX::zero_canonballs, eSoundFX::zero_chainballs, eSoundFX::zero_grapeshots,
                                   eSoundFX::zero_bombs};
        for (int i = 0; i < 4; ++i)
            if (last.ammo[i] > 0 && now.ammo[i] <= 0) StartCoroutine(PlayAfter(empty[i], 2));
        last = now;
    }
}

void SoundManager::Describe(TypeBuilder<SoundManager>& type) { type.Field("source", &SoundManager::source); }

REGISTER_COMPONENT(SoundManager, Component)
