// Tests of the lines and crash sounds heard at sea, through the game's own sound resource:
// what the ship actor and the player's controls ask for, the sound manager's watch of the
// active ship's condition, and the crash sounds of contacts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/CrashSound.h"
#include "ships/BarrelTrap.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/eCaptain.h"
#include "platform/core/Engine.h"
#include "frame/SoundGroup.h"
#include "frame/SoundManager.h"
#include "frame/SoundPack.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_data.h"

namespace {

constexpr int shipType = 120;

// A test acts on a ship or its record, then reads which clips are playing, so it judges the sound
// that really started and not the request for it. Hush goes between cases, because a line still
// playing or still held back by its delay would spoil the next check.
class ShipSoundTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddTypes({{shipType, eShipType::sloop, 300, 200, 20, 3000}});
        MUI_data::Init();
        GameObject::Create("HUD")->AddComponent<IngameUI>();
        IngameUI::Show();
        // The manager is made by the first play and starts watching a frame later.
        SoundManager::Play(eSoundFX::none);
        ASSERT_TRUE(SoundManager::instance);
    }

    // The player's active ship, with the controls of a sea scene.
    Ship* Active() {
        Ship* s = SetOut(0, 0, 0, 50, shipType);
        controls_ = Controls({s});
        controls_->SelectShipLocal(s);
        return s;
    }

    // The lines heard now, by clip name (the game's clips are named after their kinds).
    static std::set<std::string> Heard() {
        // A line playing on two sources counts once. The check for playing is needed because a
        // stopped source can still hold its last clip.
        std::set<std::string> out;
        for (const Ref<AudioSource>& v : SoundManager::instance->sources)
            if (v && v->isPlaying() && v->clip()) out.insert(v->clip()->name());
        return out;
    }
    // Silence, and every minimum delay passed.
    static void Hush() {
        SoundManager* m = SoundManager::instance.get();
        for (const Ref<AudioSource>& v : m->sources) v->Stop();
        for (const Ref<SoundPack>& p : m->soundPack) {
            // A line can be held back by its pack or by its group, so both times go back to 0.
            // Resetting one of them could leave a later case silent.
            p->nextPlayMinTime = 0;
            if (p->soundGroup) p->soundGroup->nextPlayMinTime = 0;
        }
    }
    // Every line heard while `seconds` of game time pass in steps of `dt`.
    static std::set<std::string> HeardDuring(float seconds, float dt = frameSeconds) {
        std::set<std::string> out;
        for (float t = 0; t < seconds; t += dt) {
            // The sources are read after every step, so a line that begins and ends within the
            // span is still caught, which a single look at the end would miss.
            Engine::Get().RunFrame(dt);
            for (const std::string& line : Heard()) out.insert(line);
        }
        return out;
    }
    // A new manager, whose watch starts afresh.
    static void NewManager() {
        // The old manager has to be gone at once, or the Play that follows would find it and make
        // no new one.
        Object::DestroyImmediate(SoundManager::instance->gameObject());
        SoundManager::Play(eSoundFX::none);
    }
    // Points for a percentage of a maximum, so that the truncated percentage reads it back.
    static int Points(int percent, int maximum) { return (percent * maximum + 99) / 100; }

    // Null until Active or the test itself sets it, so a test that does without Active must assign
    // it before use.
    ShipControl* controls_ = nullptr;
};

TEST_F(ShipSoundTest, EveryKindHasAPackWithAClipOfItsName) {
    const SoundManager& m = *SoundManager::instance;
    std::set<int> kinds;
    for (const Ref<SoundPack>& p : m.soundPack) {
        ASSERT_FALSE(p->clip.empty()) << p->gameObject()->name();
        EXPECT_EQ(p->clip[0]->name(), p->gameObject()->name());
        EXPECT_GT(p->clip[0]->length(), 0.2f) << p->gameObject()->name();
        EXPECT_TRUE(p->soundGroup) << p->gameObject()->name();
        kinds.insert(static_cast<int>(p->type));
    }
    // This asks that the listed kinds are present. Further kinds do no harm, and a kind with
    // several packs still counts once in the set.
    for (int k : {51, 52, 57, 101, 102, 103, 104, 105, 106, 107, 201, 202, 203, 209, 251, 252, 253, 254, 301, 302})
        EXPECT_EQ(kinds.count(k), 1u) << k;
    EXPECT_EQ(m.sources.size(), 16u);
}

TEST_F(ShipSoundTest, TheShipAndItsControlsAskForTheirLines) {
    Ship* s = Active();
    Ship* enemy = SetOut(3, 80, 0, 50, shipType);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* heard;
    };
    const Case cases[] = {
        {"broadside", [&] { s->Fire(0); }, "fire"},
        {"sails set", [&] { s->FullSail(); }, "set_sail"},
        {"sails struck", [&] { s->Stop(); }, "stop_sail"},
        {"guns mode", [&] { controls_->SetShipMode(static_cast<int>(eShipMode::guns)); }, "start_armed"},
        {"hit by an enemy", [&] { s->HitHull(5, 3, 3); }, "under_attack"},
        {"oil thrown", [&] { s->ThrowOil(); }, "oil_out"},
        {"powder barrel thrown", [&] { s->ThrowBarrel(); }, "powder_barrel_out"},
        {"chain shot chosen", [&] { s->SetAmmo(0, static_cast<int>(eCargo::chainball)); }, "set_ammo"},
        {"rum", [&] { s->UseRum(); }, "rum_drinked"},
        {"enemy sunk", [&] { enemy->HitHull(100000, 0, 0); }, "enemy_sunk"},
    };
    // The cases below throw oil and powder and drink rum, so the hold needs some of each before
    // the first of them runs.
    s->manifest->hold->SetHold(static_cast<int>(eCargo::oil), 2);
    s->manifest->hold->SetHold(static_cast<int>(eCargo::rum), 2);
    s->manifest->hold->SetHold(static_cast<int>(eCargo::powder), 2);
    s->Stop();
    // Fire(0) is the first case and needs a loaded side. The wait ends after 1500 frames, and the
    // check after it tells guns that did not load from a sound that was not asked for.
    for (int i = 0; i < 1500 && !s->CanFire(0); ++i) Frames(1);
    ASSERT_TRUE(s->CanFire(0)) << "loaded";
    for (const Case& c : cases) {
        Hush();
        c.act();
        // No frame runs between the act and this check, so the manager's own watch cannot add a
        // line. Comparing whole sets also makes an extra line fail.
        EXPECT_EQ(Heard(), std::set<std::string>{c.heard}) << c.what;
    }
    Hush();
    s->HitHull(5, 0, 0);
    SetOut(4, -80, 0, 50, shipType)->HitHull(5, 3, 3);
    EXPECT_TRUE(Heard().empty()) << "the player's own fire, and hits on other ships, are not called out";
}

TEST_F(ShipSoundTest, TheWatchCallsOutTheWorstNewDamageOfTheActiveShip) {
    struct Case {
        const char* what;
        int before[4], after[4];  // percent: hull right, hull left, fore sail, aft sail
        std::set<std::string> heard;
    };
    // The worst new level alone speaks: 25 to 8 passes both 20 and 10 but calls out 10. A level
    // includes its own figure, as 30 to 20 is called out; likewise a sail at 60 is reported and
    // one at 61 is not.
    const Case cases[] = {
        {"hull 25 to 8", {25, 90, 100, 100}, {8, 90, 100, 100}, {"ship_damage_10"}},
        {"hull 25 to 15", {25, 90, 100, 100}, {15, 90, 100, 100}, {"ship_damage_20"}},
        {"left side 30 to 20", {90, 30, 100, 100}, {90, 20, 100, 100}, {"ship_damage_20"}},
        {"already below", {9, 9, 100, 100}, {5, 5, 100, 100}, {}},
        {"aft sails gone", {100, 100, 100, 50}, {100, 100, 100, 0}, {"back_sail_destroyed"}},
        {"fore sails torn", {100, 100, 70, 100}, {100, 100, 30, 100}, {"repair_front_sail"}},
        {"sails worn", {100, 100, 100, 80}, {100, 100, 100, 60}, {"repair_sails"}},
        {"a scratch", {100, 100, 100, 100}, {100, 100, 61, 100}, {}},
    };
    Ship* s = Active();
    Manifest& m = *s->manifest;
    const int hull = ShipData::GetHull(m), sail = ShipData::GetSail(m);
    auto set = [&](const int* p) {
        // Points rounds up so that truncation does not lose a percent. Of a maximum of 300, 8
        // percent is (2400 + 99) / 100 = 24 points, which reads back as 8.
        m.hull = Points(p[0], hull);
        m.hullLeft = Points(p[1], hull);
        m.sail = Points(p[2], sail);
        m.sailBack = Points(p[3], sail);
    };
    for (const Case& c : cases) {
        set(c.before);
        // The first wait lets the watch take the `before` values as its starting state, and Hush
        // drops whatever they caused. The second wait lets it find the change.
        Seconds(0.6f);
        Hush();
        set(c.after);
        Seconds(0.6f);
        EXPECT_EQ(Heard(), c.heard) << c.what;
    }
}

TEST_F(ShipSoundTest, SwitchingToADamagedShipSaysNothing) {
    auto a = Record(0, shipType), b = Record(0, shipType);
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    ASSERT_TRUE(a->ship && b->ship);
    controls_ = Controls({a->ship.get(), b->ship.get()});
    controls_->SelectShipLocal(a->ship.get());
    // A hull at 5 percent and a hold without cannonballs would both be called out if the watch
    // took the switch for a change in one ship. The 3 s wait below outlasts the two-second delay
    // of the cannonball line.
    b->hull = b->hullLeft = Points(5, ShipData::GetHull(*b));
    b->hold->SetHold(static_cast<int>(eCargo::ball), 0);
    Seconds(0.6f);
    Hush();
    controls_->SelectShipLocal(b->ship.get());
    ASSERT_EQ(ShipControl::GetShip(), b->ship.get());
    Seconds(3);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ShipSoundTest, TheLastCannonballIsCalledOutTwoSecondsLater) {
    Ship* s = Active();
    // Gives the watch time to see the cannonballs first, so that the emptied hold is a change to
    // it and not the starting state.
    Seconds(0.6f);
    Hush();
    s->manifest->hold->SetHold(static_cast<int>(eCargo::ball), 0);
    Seconds(1.9f);
    EXPECT_TRUE(Heard().empty());
    // This brings the time to 2.6 s after the last ball, which leaves room beyond the 2 s for the
    // watch to come round.
    Seconds(0.7f);
    EXPECT_EQ(Heard(), std::set<std::string>{"zero_canonballs"});
}

TEST_F(ShipSoundTest, FloatingBarrelsNearTheActiveShipAreCalledOut) {
    Ship* s = Active();
    GameObject* go = GameObject::Create("Barrel");
    auto* barrel = go->AddComponent<BarrelTrap>();
    barrel->InitMultiplayer(false, 1);
    // The far barrel comes first, so a warning for the near one cannot carry over into the silent
    // case. The 40 below just tells the two cases apart; the tested range lies somewhere between
    // 30 and 50.
    for (float d : {50.0f, 30.0f}) {
        go->transform()->SetPosition(s->transform()->position() + Vector3(d, 0, 0));
        Hush();
        EXPECT_EQ(HeardDuring(1.2f).count("barrels_warning"), d < 40 ? 1u : 0u) << d;
    }
}

TEST_F(ShipSoundTest, SoveenOffersRumWhenTheHoldHasSomeUnderSail) {
    struct Case {
        const char* what;
        bool soveen;
        int rum;
        eShipMode mode;
        bool heard;
    };
    const Case cases[] = {
        {"offered", true, 3, eShipMode::sail, true},
        {"no Soveen", false, 3, eShipMode::sail, false},
        {"no rum", true, 0, eShipMode::sail, false},
        {"in guns mode", true, 3, eShipMode::guns, false},
    };
    Ship* s = Active();
    for (const Case& c : cases) {
        s->manifest->captains->ClearCaptains();
        if (c.soveen) s->manifest->captains->AddCaptain(static_cast<int>(eCaptain::Soveen));
        s->manifest->hold->SetHold(static_cast<int>(eCargo::rum), c.rum);
        s->mode = c.mode;
        NewManager();
        // Steps of 0.25 s bring 91 s down to about 364 frames. The new manager starts the wait
        // from nothing, so time from the case before cannot count toward the offer.
        EXPECT_EQ(HeardDuring(91, 0.25f).count("rum"), c.heard ? 1u : 0u) << c.what;
    }
}

TEST_F(ShipSoundTest, ContactsWithTheShoreAndRocksSoundOnceAtATime) {
    Ship* s = Active();
    Seconds(3.1f);
    GameObject* shore = GameObject::Create("Shore");
    shore->SetTag("Island");
    auto* sand = shore->AddComponent<BoxCollider>();
    Collider* mine = s->GetComponentInChildren<Collider>();
    ASSERT_NE(mine, nullptr);
    auto contact = [&](Collider* other, float speed) {
        Collision c;
        c.collider = other;
        c.relativeVelocity = Vector3(speed, 0, 0);
        ContactPoint p;
        p.point = s->transform()->position();
        p.thisCollider = mine;
        p.otherCollider = other;
        c.contacts.push_back(p);
        return c;
    };
    Hush();
    s->OnCollisionEnter(contact(sand, 3));
    // Heard lists the sound manager's sources alone. The crash plays on CrashSound's own source,
    // so the spoken line and the crash of one contact are checked apart.
    EXPECT_EQ(Heard(), std::set<std::string>{"run_aground"});
    ASSERT_TRUE(CrashSound::instance);
    AudioSource* crash = CrashSound::instance->asrc.get();
    ASSERT_NE(crash, nullptr);
    EXPECT_TRUE(crash->isPlaying());
    EXPECT_EQ(crash->clip()->name(), "sand");
    EXPECT_FLOAT_EQ(crash->volume(), MUI_data::GetFloat(eSlider::volumeBattle));

    CrashSound::Play(1, Vector3::zero);
    EXPECT_EQ(crash->clip()->name(), "sand") << "silent while the last crash sounds";
    // Stopped first, so that the silence after the next Play is due to the switch and not to a
    // crash still sounding.
    crash->Stop();
    MUI_data::Set(eCheck::soundBattle, false);
    CrashSound::Play(0, Vector3::zero);
    EXPECT_FALSE(crash->isPlaying()) << "the battle-sound switch is off";
    MUI_data::Set(eCheck::soundBattle, true);
    // The one source is moved to the place of each crash it plays, so the position is checked
    // along with the clip.
    CrashSound::Play(0, Vector3(3, 0, 4));
    EXPECT_EQ(crash->clip()->name(), "ship");
    EXPECT_LT((crash->transform()->position() - Vector3(3, 0, 4)).magnitude(), 1e-4f);
}

}  // namespace
