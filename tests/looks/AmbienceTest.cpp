// The ship's ambience: wind and storm volumes by the storm level, the seagulls kept away
// by shots, storms and the night, creaks only on deck and never on the submarine, the
// splash stopping after the ship slows, and the drums' pattern.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "looks/Seagull.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "looks/ShipAudioAmbient.h"
#include "looks/Weather.h"
#include "looks/dums.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {

// Checks the ambience by building its components on bare game objects, stepping the engine by
// fixed frames and reading what plays. The components take their input from shared state: the
// hour, the storm level, the camera view, the sound settings and the selected ship. A test sets
// that state, runs enough frames for the component's timers to pass, and then looks at the audio
// source, animation or position. The fixture resets the state around each test so that one does
// not colour the next.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    // 441000 samples at 44100 a second make 10 s, far longer than a frame, so a clip does not run
    // out between two neighbouring frames.
    auto c = AudioClip::Create(name, 441000, 1, 44100);
    return c;
}

class AmbienceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
        ShipData::ResetForTests();
        MakeSmallShipCatalogue();
        // Noon, because the night hours alone would keep the seagulls away.
        PlayerWrite(Player::hour) = 12;
    }
    void TearDown() override {
        CameraMovement::firstPerson = false;
        PlayerWrite(Player::hour) = 0;
        Engine::Get().ResetForTests();
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    Ship* ActiveShip(int type) {
        GameObject* go = GameObject::Create("Ship");
        Ship* s = go->AddComponent<Ship>();
        // Ship and ShipControl are disabled so that the frames do not run their own updates, and
        // the type and speed stay as the test sets them.
        s->SetEnabled(false);
        s->manifest = std::make_shared<Manifest>();
        s->manifest->typeID = type;
        auto* controls = GameObject::Create("ShipControl")->AddComponent<ShipControl>();
        controls->SetEnabled(false);
        ShipControl::instance = controls;
        ShipControl::AddShip(s);
        ShipControl::SelectShip(s);
        return s;
    }
    ShipAudioAmbient* Ambience() {
        GameObject* go = GameObject::Create("Ambience");
        go->AddComponent<AudioSource>();
        auto* a = go->AddComponent<ShipAudioAmbient>();
        a->clipCreek = {Clip("creak")};
        a->clipSeagulls = {Clip("gull")};
        // The splash has a source of its own, so it can be checked apart from the creaks on asrc.
        a->waterAudio = GameObject::Create("Water")->AddComponent<AudioSource>();
        a->waterAudio->SetClip(Clip("water"));
        a->waterAudio->SetLoop(true);
        return a;
    }
};

TEST(AmbienceVolumes, TheStormLevelSplitsWindAndStorm) {
    struct Case {
        float storm, wind, stormVolume;
    };
    // Nature volume 1: the base is 0.2.
    for (const Case c : {Case{0.3f, 0.2f * 0.7f, 0.2f * 0.3f}, Case{0.5f, 0, 0.1f}, Case{0.1f, 0.18f, 0},
                         Case{0.4f, 0.2f * 0.6f, 0.08f}, Case{0.2f, 0.16f, 0.04f}}) {
        // The base is shared out by the storm level: at 0.3 the wind gets 0.14 and the storm 0.06.
        // The ends are cut off: at 0.5 the wind is silent instead of 0.1, and at 0.1 the storm is
        // silent instead of 0.02.
        const auto v = ShipAudioAmbient::WindAndStorm(1, c.storm);
        EXPECT_NEAR(v.wind, c.wind, 1e-6f) << c.storm;
        EXPECT_NEAR(v.storm, c.stormVolume, 1e-6f) << c.storm;
    }
}

TEST_F(AmbienceTest, ShotsStormsAndTheNightKeepTheSeagullsAway) {
    EXPECT_FALSE(Seagull::CantFly());
    Seagull::Fire();
    EXPECT_TRUE(Seagull::CantFly());
    // 200 frames of 0.33 s are 66 s, enough for the fright of a shot to wear off.
    Frames(200, 0.33f);
    EXPECT_FALSE(Seagull::CantFly());
    Weather::storm = 0.51f;
    EXPECT_TRUE(Seagull::CantFly());
    // The limit itself still lets them fly; only a storm above 0.5 keeps them away.
    Weather::storm = 0.5f;
    EXPECT_FALSE(Seagull::CantFly());
    // Calm again, so that the hour alone decides below.
    Weather::storm = 0;
    for (const int hour : {0, 4, 22, 23}) {
        PlayerWrite(Player::hour) = hour;
        EXPECT_TRUE(Seagull::CantFly()) << hour;
    }
    // The first and last hours of flight, next to 4 and 22 above, which are already night.
    for (const int hour : {5, 21}) {
        PlayerWrite(Player::hour) = hour;
        EXPECT_FALSE(Seagull::CantFly()) << hour;
    }
}

TEST_F(AmbienceTest, AFrightenedSeagullClimbsToItsAwayHeight) {
    ActiveShip(101);
    // The shot comes before the bird exists, so the fright is shared and not kept in one seagull.
    Seagull::Fire();
    GameObject* bird = GameObject::Create("Seagull");
    bird->transform()->SetPosition({0, 20, 0});
    auto* gull = bird->AddComponent<Seagull>();
    Frames(2);
    EXPECT_FLOAT_EQ(gull->tPos.y, 200);
    Frames(50, 0.1f);
    // 5 s at 10 units a second lift the bird from 20 to about 70, so 60 leaves room for the start.
    EXPECT_GT(bird->transform()->position().y, 60) << "climbing 10 units a second";
}

TEST_F(AmbienceTest, TheSeagullBeatsItsWingsThenGlidesInTurn) {
    ActiveShip(101);
    GameObject* bird = GameObject::Create("Seagull");
    bird->transform()->SetPosition({0, 20, 0});
    auto* anim = bird->AddComponent<Animation>();
    // Nothing may play by itself, so that the clip found playing is the seagull's own choice.
    anim->playAutomatically = false;
    for (const char* name : {"SeagullWingsBeat_ANIM", "SeagullFly_ANIM"}) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        anim->AddClip(clip);
    }
    auto* gull = bird->AddComponent<Seagull>();
    Frames(2);
    EXPECT_TRUE(anim->IsPlaying("SeagullWingsBeat_ANIM"));
    EXPECT_FALSE(gull->gliding);
    // The beat lasts 2 to 4 s, then the glide.
    Frames(41, 0.1f);
    // 4.1 s have passed since the check above, more than the longest beat of 4 s, whatever length
    // was drawn.
    EXPECT_TRUE(anim->IsPlaying("SeagullFly_ANIM"));
    EXPECT_TRUE(gull->gliding);
}

TEST_F(AmbienceTest, CreaksAreHeardOnDeckOnlyAndNeverOnTheSubmarine) {
    ActiveShip(101);
    ShipAudioAmbient* a = Ambience();
    // 5 s of silence in third person, against the 2 s that are enough on deck below.
    Frames(100, 0.05f);
    EXPECT_FALSE(a->asrc->isPlaying()) << "third-person view";
    CameraMovement::firstPerson = true;
    Frames(40, 0.05f);
    EXPECT_TRUE(a->asrc->isPlaying());
    // The source could also hold a seagull's clip, so the name is checked too.
    EXPECT_EQ(a->asrc->clip()->name(), "creak");
}

TEST_F(AmbienceTest, TheSubmarineHearsNoCreaks) {
    ActiveShip(2581);
    ShipAudioAmbient* a = Ambience();
    CameraMovement::firstPerson = true;
    // The same view and a longer wait than the 2 s that bring a creak on ship 101, so only the
    // ship's type can explain the silence.
    Frames(100, 0.05f);
    EXPECT_FALSE(a->asrc->isPlaying());
}

TEST_F(AmbienceTest, TheSplashStopsWithinItsPeriodAfterTheShipSlows) {
    // The splash needs nature sounds switched on and audible, or the first check would fail for
    // the wrong reason.
    MUI_data::Set(eCheck::soundNature, true);
    MUI_data::SetFloat(eSlider::volumeNature, 1);
    Ship* s = ActiveShip(101);
    ShipAudioAmbient* a = Ambience();
    s->currentSpeed = 5;
    Frames(60, 0.05f);
    EXPECT_TRUE(a->waterAudio->isPlaying());
    s->currentSpeed = 2;
    Frames(23 + 30, 0.05f);  // the next water step, 1.1 s, plus the general step's spread
    // The water clip loops and would not end by itself, so silence means that the component
    // stopped it. The 53 frames give 2.65 s: 1.15 s for the water step and 1.5 s for the spread.
    EXPECT_FALSE(a->waterAudio->isPlaying());
}

TEST_F(AmbienceTest, TheDrumsPlayTheirPatternAndStartAgain) {
    MUI_data::Set(eCheck::soundBattle, true);
    GameObject* go = GameObject::Create("Drums");
    auto* src = go->AddComponent<AudioSource>();
    auto* d = go->AddComponent<dums>();
    // Each name ends in the clip's index, which lets the loop below write down the order as
    // digits.
    for (int i = 0; i < 4; ++i) d->clip.push_back(Clip("drum" + std::to_string(i)));
    std::string heard;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        heard += src->clip()->name().back();
        // Without this the 10 s clip would still be playing in the next frame, and the drums move
        // on only once it has ended.
        src->Stop();  // the clip ended
    }
    // Ten beats are more than the pattern holds, so the string ends on the clip it began with.
    EXPECT_EQ(heard, "0011231100");
    MUI_data::Set(eCheck::soundBattle, false);
    // The source was stopped in the loop, so this frame would start the next beat if the battle
    // sounds were still on.
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
