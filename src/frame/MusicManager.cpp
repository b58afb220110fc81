/*
 * Plays one of three track lists and changes between them with a small state machine in Update.
 * SetType selects the list and requests a fade-out; at silence Play picks a track and the fade-in
 * follows. While either fade runs, ChooseList is not consulted, so the situation is judged again
 * only at full volume. The battle deadline and the current type are static, which lets other code
 * report a fight without holding the instance.
 */
#include "frame/MusicManager.h"

#include <string>

#include "frame/DevConsole.h"
#include "frame/LoadingLevel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "ui/MUI_data.h"

namespace {
// A fade-out counts as finished below this volume, and the volume is then set to exactly 0.
constexpr float silent = 0.001f;
// Lies before any time the clock can show, so IsBattle is false at once.
constexpr float noBattle = -100;
constexpr const char* treasureIslandScene = "TreasureIsland";

float Now() { return Time::unscaledTime(); }
}  // namespace

void MusicManager::Describe(TypeBuilder<MusicManager>& type) {
    type.Field("clipMenu", &MusicManager::clipMenu)
        .Field("clipExploration", &MusicManager::clipExploration)
        .Field("clipBattle", &MusicManager::clipBattle);
}
REGISTER_COMPONENT(MusicManager, Component)
REGISTER_TEST_RESET(MusicManager)

void MusicManager::ResetForTests() {
    instance = nullptr;
    clipType = MusicType::menu;
    battleTime = 0;
}

// Each call restarts the period instead of adding to it: calls at 100 s and 110 s keep the battle
// due until 130 s.
void MusicManager::Battle() { battleTime = Now() + battleSeconds; }

bool MusicManager::IsBattle() { return battleTime > Now(); }

void MusicManager::Exploration() { battleTime = noBattle; }

void MusicManager::Awake() {
    asrc = GetComponent<AudioSource>();
    // A scene that brings its own manager finds the surviving one here, and the newcomer removes
    // its whole object so that two tracks do not play together.
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
    clip = nullptr;
}

void MusicManager::OnDestroy() {
    // A discarded duplicate is destroyed too and must not clear the reference to the surviving
    // instance.
    if (instance.get() == this) instance = nullptr;
}

void MusicManager::Stop() {
    if (asrc) asrc->Stop();
}

void MusicManager::Resume() {
    if (asrc) asrc->Play();
}

void MusicManager::PlayIndex(int index) {
    // An absent list, an empty one or an index outside it leaves the source untouched.
    if (!clip || index < 0 || index >= static_cast<int>(clip->size()) || !asrc) return;
    asrc->SetClip((*clip)[static_cast<std::size_t>(index)]);
    asrc->Play();
}

void MusicManager::Play() {
    if (!MUI_data::Get(eCheck::music)) return;
    if (lastClip == -1) lastClip = 0;
    if (!clip || clip->empty()) return;
    const int n = static_cast<int>(clip->size());
    // A single track has to be handled apart, because the loop below could never draw an index
    // different from 0.
    if (n == 1) {
        PlayIndex(0);
        return;
    }
    int index = lastClip;
    while (index == lastClip) index = Random::Range(0, n);
    // The index is kept across list changes, so a new list also skips the number played last in
    // the old one.
    lastClip = index;
    PlayIndex(index);
}

void MusicManager::SetType(MusicType type) {
    lastChangeTime = Now();
    fadeOut = true;
    clipType = type;
    // With nothing audible there is nothing to fade, so the next fade-out step finishes
    // immediately.
    if (asrc && !asrc->isPlaying()) asrc->SetVolume(0);
    switch (type) {
        case MusicType::battle: clip = &clipBattle; break;
        case MusicType::exploration: clip = &clipExploration; break;
        case MusicType::menu: clip = &clipMenu; break;
        // Keeps the list but still fades, so another of its tracks may follow.
        case MusicType::home: break;
    }
}

void MusicManager::SetTypeIfDifferent(MusicType type) {
    if (type != clipType || Now() - lastChangeTime > sameListSeconds) SetType(type);
}

void MusicManager::ChooseList() {
    if (!ShipControl::instance || !ShipControl::GetShip()) {
        const std::string& scene = SceneManager::GetActiveScene().name();
        // Without a ship these two scenes are in transition, so the current music carries on.
        if (StringUtil::EqualsIgnoreCase(scene, LoadingLevel::levelGame) ||
            StringUtil::EqualsIgnoreCase(scene, LoadingLevel::levelLoading))
            return;
        if (Utf16::ToLower(scene).find(Utf16::ToLower(treasureIslandScene)) != std::string::npos)
            SetTypeIfDifferent(MusicType::exploration);
        else
            SetTypeIfDifferent(MusicType::menu);
        return;
    }
    // Limits the switching: a fight may take up to 6.23 s to be heard.
    if (Now() > checkTime) {
        checkTime = Now() + checkSeconds;
        SetTypeIfDifferent(IsBattle() ? MusicType::battle : MusicType::exploration);
    }
}

void MusicManager::Update() {
    AudioSource* source = asrc.get();
    if (!source) return;
    // Returning here also freezes a running fade, which continues once the ad has gone.
    if (AdsManager::IsFullScreenAdVisible()) {
        if (source->isPlaying()) {
            DevConsole::Log("ShowingInterstitial -> audio.Stop");
            source->Stop();
        }
        return;
    }
    const float volume = MUI_data::GetFloat(eSlider::volumeMusic);
    const float dt = Time::unscaledDeltaTime();
    // Tested before fadeOut, so a type change during a fade-in waits until the target volume is
    // reached. From 0 to 1 takes about 3.3 s, the way down 5 s.
    if (fadeIn) {
        if (source->volume() < volume) {
            source->SetVolume(std::min(volume, source->volume() + fadeInPerSecond * dt));
            return;
        }
        fadeIn = false;
    }
    if (fadeOut) {
        if (source->volume() > 0) source->SetVolume(source->volume() - fadeOutPerSecond * dt);
        if (source->volume() < silent) {
            source->SetVolume(0);
            fadeOut = false;
            Play();
            fadeIn = true;
        }
        return;
    }
    ChooseList();
    if (source->volume() != volume) source->SetVolume(volume);
    const bool on = MUI_data::Get(eCheck::music);
    if (!on && source->isPlaying()) source->Stop();
    if (on && !source->isPlaying()) {
        // Reached when no list has been chosen yet, for instance when the first scene is the
        // loading scene.
        if (!clip) SetType(MusicType::menu);
        lastClip = 0;
        PlayIndex(0);
    }
}
