// The music: the list by scene and by battle, the fade-out and fade-in at their rates in
// real time, the track change after four minutes, the music switch and volume, the
// full-screen ad, and the one instance that survives scene loads; checked through what
// the audio output mixes.
#include <set>

#include "BootFixture.h"
#include "frame/DevConsole.h"
#include "frame/MusicManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"

namespace {

// Every simulated step lasts this many seconds. A fade-out at 0.2 per second thus changes the
// volume by 0.02 per frame.
constexpr float frame = 0.1f;

class MusicManagerTest : public BootTest {
public:
    void SetUp() override {
        BootTest::SetUp();
        // The manager and the ship control are held in statics that outlive a test, so both are
        // cleared before and after each one.
        MusicManager::ResetForTests();
        ShipControl::instance = nullptr;
        UseAssetsWith({{"menu", R"({"objects": []})"},
                       {"sea", R"({"objects": []})"},
                       {"TreasureIsland", R"({"objects": []})"}});
        MUI_data::Init();
        MUI_data::Set(eCheck::music, true);
        // The volume is the target of the fades: from 0.8 a fade-out takes 4 s at 0.2 per second
        // and a fade-in about 2.7 s at 0.3. The waiting times in the tests come from these two.
        MUI_data::SetFloat(eSlider::volumeMusic, 0.8f);
    }
    void TearDown() override {
        ShipControl::instance = nullptr;
        MusicManager::ResetForTests();
        BootTest::TearDown();
    }
    // Each clip is 4 s of mono sound, far shorter than the runs below, so the source has to loop.
    // The name before "_" tells the list.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::Create(name, 11025 * 4, 1, 11025);
    }
    MusicManager* Make(int tracksPerList = 2) {
        GameObject* go = GameObject::Create("MusicManager");
        // The object stays inactive until the clip lists are filled, so the manager does not start
        // with empty ones.
        go->SetActive(false);
        go->AddComponent<AudioListener>();  // heard where it is; it survives scene loads too
        auto* source = go->AddComponent<AudioSource>();
        source->SetLoop(true);
        auto* music = go->AddComponent<MusicManager>();
        for (int i = 1; i <= tracksPerList; ++i) {
            music->clipMenu.push_back(Clip("menu_" + std::to_string(i)));
            music->clipExploration.push_back(Clip("exploration_" + std::to_string(i)));
            music->clipBattle.push_back(Clip("battle_" + std::to_string(i)));
        }
        go->SetActive(true);
        return music;
    }
    // A player's ship at sea.
    void GiveShip() {
        GameObject* go = GameObject::Create("Control");
        go->SetActive(false);  // the control as the music sees it, without its own steering
        ShipControl::instance = go->AddComponent<ShipControl>();
        GameObject* ship = GameObject::Create("Ship");
        ship->SetActive(false);  // a ship record is not needed: only its presence counts
        ShipControl::instance->ship = ship->AddComponent<Ship>();
    }
    static void Run(float seconds) {
        // The small margin keeps a rounded sum that ends just short of the target from adding a
        // frame: Run(0.2f) is two frames.
        for (float t = 0; t < seconds - 1e-4f; t += frame) Engine::Get().RunFrame(frame);
    }
    // The music voice the output mixed last frame: its clip's name, or "" when silent.
    static std::string Heard() {
        for (const AudioVoice& v : AudioMixer::Get().voices())
            if (v.source && v.source->GetComponent<MusicManager>() && v.clip) return v.clip->name();
        return "";
    }
    // -1 means that the music has no voice at all, which differs from a voice playing at volume 0.
    static float HeardVolume() {
        for (const AudioVoice& v : AudioMixer::Get().voices())
            if (v.source && v.source->GetComponent<MusicManager>()) return v.volume;
        return -1;
    }
    // "menu_2" gives "menu". A name without "_" is returned whole, so silence stays an empty
    // string.
    static std::string List(const std::string& clip) { return clip.substr(0, clip.find('_')); }
};

TEST_F(MusicManagerTest, MenuMusicFadesToExplorationAtSeaAndBattleComesAndGoes) {
    Engine::Get().LoadSceneNow("menu");
    MusicManager* music = Make();
    Run(0.2f);
    EXPECT_EQ(List(Heard()), "menu");
    Run(3);
    EXPECT_EQ(List(Heard()), "menu");
    EXPECT_NEAR(HeardVolume(), 0.8f, 1e-4f);

    Engine::Get().LoadSceneNow("sea");
    EXPECT_EQ(MusicManager::instance.get(), music) << "it survives the scene load";
    GiveShip();
    Run(0.2f);
    EXPECT_TRUE(music->fadeOut) << "the first check at sea chooses exploration";
    Run(2);
    // 2 s at 0.2 per second take 0.4 off 0.8. The tolerance of 0.03 allows for one frame more or
    // less.
    EXPECT_NEAR(HeardVolume(), 0.8f - 0.2f * 2, 0.03f) << "fading out at 0.2 per second";
    EXPECT_EQ(List(Heard()), "menu");
    // 4.3 s have passed since the ship appeared, just over the 4 s of the fade-out, so the new
    // list has only begun to fade in and is still below 0.2.
    Run(2.1f);
    EXPECT_EQ(List(Heard()), "exploration") << "gone within 5 s; exploration follows";
    EXPECT_LT(HeardVolume(), 0.2f);
    Run(1);
    EXPECT_NEAR(HeardVolume(), 0.3f, 0.2f) << "fading in at 0.3 per second";
    Run(2.5f);
    EXPECT_NEAR(HeardVolume(), 0.8f, 1e-4f);

    MusicManager::Battle();
    EXPECT_TRUE(MusicManager::IsBattle());
    Run(6.3f + 4 + 3);  // the next check, the fade-out and the fade-in
    EXPECT_EQ(List(Heard()), "battle");
    // The battle ends by time alone: no call to Exploration is made, and Battle is not repeated to
    // keep it alive.
    Run(20);
    EXPECT_FALSE(MusicManager::IsBattle());
    Run(6.3f + 4.5f);
    EXPECT_EQ(List(Heard()), "exploration") << "after 20 s without a call the battle ends";
}

TEST_F(MusicManagerTest, TheSameListChangesItsTrackAfterFourMinutes) {
    Engine::Get().LoadSceneNow("menu");
    MusicManager* music = Make();
    Run(0.2f);
    const std::string first = Heard();
    // 230.2 s is still short of the 240 s after which the track changes. The 15 s that follow
    // cover the change and the 4 s fade-out before the other track is heard.
    Run(230);
    EXPECT_EQ(Heard(), first);
    Run(10 + 5);
    EXPECT_NE(Heard(), first);
    EXPECT_EQ(List(Heard()), "menu");
    // Only the track changes, not the list; with two tracks per list, the next one must differ
    // from the first.
    EXPECT_EQ(music->clipType, MusicType::menu);
}

TEST_F(MusicManagerTest, TheTreasureIslandPlaysExplorationWithoutAShip) {
    Engine::Get().LoadSceneNow("TreasureIsland");
    Make();
    Run(6);
    EXPECT_EQ(List(Heard()), "exploration");
}

TEST_F(MusicManagerTest, TheSwitchVolumeAndAFullScreenAdSilenceIt) {
    Engine::Get().LoadSceneNow("menu");
    // With one track per list the name that is heard is fixed, so it can be compared in full.
    MusicManager* music = Make(1);
    Run(0.5f);
    ASSERT_EQ(Heard(), "menu_1");
    Run(3);  // the fade-in has ended
    MUI_data::Set(eCheck::music, false);
    Run(0.1f);
    EXPECT_EQ(Heard(), "") << "stopped at once";
    MUI_data::Set(eCheck::music, true);
    Run(0.1f);
    EXPECT_EQ(Heard(), "menu_1") << "the first track again";

    // The scene change is needed to start a new fade: the old list fades out, and the new one then
    // has a target of 0 to reach.
    MUI_data::SetFloat(eSlider::volumeMusic, 0);
    Engine::Get().LoadSceneNow("TreasureIsland");
    Run(4.3f);  // the fade-out from 0.8
    EXPECT_EQ(Heard(), "exploration_1");
    EXPECT_FALSE(music->fadeIn) << "with volume 0 the fade-in ends at once";
    EXPECT_EQ(HeardVolume(), 0);

    // The volume is raised again first, so that the silence that follows can only come from the
    // ad.
    MUI_data::SetFloat(eSlider::volumeMusic, 1);
    GameObject::Create("Ads")->AddComponent<AdsManager>();
    AdsManager::instance->fullScreenAdVisible = true;
    Run(0.3f);
    EXPECT_EQ(Heard(), "");
    EXPECT_NE(DevConsole::startText.find("ShowingInterstitial -> audio.Stop"), std::string::npos)
        << "told to the console (kept until one exists)";
    AdsManager::instance->fullScreenAdVisible = false;
    Run(0.2f);
    EXPECT_EQ(Heard(), "exploration_1") << "the current list starts again";
}

TEST_F(MusicManagerTest, ASecondManagerGivesWayToTheFirst) {
    Engine::Get().LoadSceneNow("menu");
    MusicManager* first = Make();
    // The second manager is held by a Ref, which turns false once its object is destroyed. A plain
    // pointer would be left dangling here.
    Ref<MusicManager> second = Make();
    Run(0.2f);
    EXPECT_EQ(MusicManager::instance.get(), first);
    EXPECT_FALSE(second);
    // The static call must still work with the surviving instance after the second one is gone.
    MusicManager::Exploration();
    EXPECT_FALSE(MusicManager::IsBattle());
}

}  // namespace
