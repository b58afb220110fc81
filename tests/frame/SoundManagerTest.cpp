// Tests of the sound manager over a small sound resource of its own (clips described by
// their length only): the resource and its voices, the switch and volume of the voice
// channel, the minimum delays in real time, the groups' no-overlap rule, the 16 voices,
// voice-over languages, looping, the pitch spread, fading out and quitting.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "frame/RandomPitch.h"
#include "frame/SoundGroup.h"
#include "frame/SoundManager.h"
#include "frame/SoundPack.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "ui/MUI_data.h"

namespace {

using nlohmann::json;

// The step of simulated time for every frame these tests run, so Seconds(1) is ten frames. It also
// sets how exactly a time-based value can be checked: a 2 s fade moves by 0.05 in each frame.
constexpr float frameSeconds = 0.1f;

// A pack for the resource: its kind, clip names (under Clips/) and delay.
struct Pack {
    eSoundFX type;
    std::vector<std::string> clips;
    // In seconds, the middle of a range: the wait between two plays is drawn from 0.75 to 1.25
    // times this value.
    float delay = 0;
    // The whole width of the pitch spread in percent, centred on a pitch of 1.
    int pitch = 0;
    float volumeMul = 1;
};
struct Group {
    std::string name;
    float delay;
    bool dontOverlap;
    std::vector<Pack> packs;
};

// Builds a resource folder on disk for each test and points Resources at it, so the sound manager
// loads its template, voices and clips just as it would from game data. A test first calls
// Resource to write the manager's template, then Play, which makes the manager from it. After
// that, Seconds moves time on and Count searches the log lines gathered by the base fixture.
class SoundManagerTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        root_ = dir_ / "sound";
        fs::create_directories(root_ / "Clips");
        fs::create_directories(root_ / "Sounds");
        fs::create_directories(root_ / "Scenes");
        Write("Scenes/empty.scene.json", R"({"objects": []})");
        // With playOnAwake off, a voice made from this template stays silent until the manager
        // plays something on it.
        Write("Sounds/Voice.prefab.json",
              R"({"object": {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": false}]}})");
        // The clips' names say their length.
        Clip("half", 0.5f);
        Clip("three", 3);
        Resources::SetRoot(root_);
        // Tests reuse the same template names with different contents, so templates loaded earlier
        // must be dropped before this folder is read.
        Templates::Clear();
        MUI_data::Init();
        Engine::Get().LoadSceneNow("empty");
    }
    void TearDown() override {
        Templates::Clear();
        BootTest::TearDown();
    }

    // The path is relative to root_, and missing folders are made, so a test can add a voice-over
    // folder with a single call. The stream is a temporary that closes at the end of its
    // statement, so the file is complete before anything reads it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    void Clip(const std::string& path, float seconds) {
        Write("Clips/" + path + ".clip.json", json{{"length", seconds}}.dump());
    }

    // Builds the JSON node of one pack. The brace depth matters: nlohmann::json turns a list of
    // pairs that start with a string into an object, and any other list into an array. The extra
    // level around the component therefore makes "components" an array holding one object.
    static json PackNode(const Pack& p) {
        json clips = json::array();
        // Clips are named without the ".clip.json" ending that Clip puts on the file.
        for (const std::string& c : p.clips) clips.push_back("Clips/" + c);
        return {{"name", "pack" + std::to_string(static_cast<int>(p.type))},
                {"components",
                 {{{"type", "SoundPack"},
                   {"fields", {{"type", static_cast<int>(p.type)}}},
                   {"clip", clips},
                   {"delay", p.delay},
                   {"pitchVariationInPercent", p.pitch},
                   {"volumeMul", p.volumeMul}}}}};
    }

    // The sound resource: groups with their packs, then packs without a group.
    void Resource(const std::vector<Group>& groups, const std::vector<Pack>& loose = {}) {
        // Groups go in before the loose packs, and the manager lists packs in hierarchy order, so
        // tests can index soundPack by the order given here. A pack belongs to a group by being a
        // child of the group's node.
        json children = json::array();
        for (const Group& g : groups) {
            json packs = json::array();
            for (const Pack& p : g.packs) packs.push_back(PackNode(p));
            children.push_back({{"name", g.name},
                                {"components",
                                 {{{"type", "SoundGroup"}, {"delay", g.delay}, {"dontOverlapSounds", g.dontOverlap}}}},
                                {"children", packs}});
        }
        for (const Pack& p : loose) children.push_back(PackNode(p));
        json doc = {{"object",
                     {{"name", "SoundManager"},
                      {"components", {{{"type", "SoundManager"}, {"source", {{"template", "Sounds/Voice"}}}}}},
                      {"children", children}}}};
        // The file name is the template name the manager is made from. Write it before the first
        // Play, because a manager that already exists is kept.
        Write("SoundManager.prefab.json", doc.dump());
    }

    static void Seconds(float s) {
        // Rounding instead of truncating keeps a quotient just below a whole number from losing a
        // frame; 7.5 s gives 75 frames.
        for (int i = 0, n = static_cast<int>(std::lround(s / frameSeconds)); i < n; ++i) Engine::Get().RunFrame(frameSeconds);
    }
    // Gives "none" for a null voice as well as for a voice without a clip, so a comparison fails
    // readably instead of crashing.
    static std::string ClipOf(const AudioSource* voice) {
        return voice && voice->clip() ? voice->clip()->name() : std::string("none");
    }
    int Count(const std::string& part) const {
        int n = 0;
        // A line counts once however often it contains the text, and nothing is cleared between
        // calls, so the result is the total so far in the test.
        for (auto* list : {&infos, &warnings, &errors})
            for (const std::string& line : *list) n += line.find(part) != std::string::npos;
        return n;
    }

    fs::path root_;
};

TEST_F(SoundManagerTest, TheResourceGivesPacksGroupsAndSixteenVoicesKeptAcrossScenes) {
    Resource({{"Combat", 0, true, {{eSoundFX::fire, {"half"}}, {eSoundFX::set_ammo, {"half"}}}}},
             {{eSoundFX::land_ho, {"half"}}});
    EXPECT_FALSE(SoundManager::instance) << "made at the first play";
    AudioSource* voice = SoundManager::Play(eSoundFX::fire);
    ASSERT_NE(voice, nullptr);
    SoundManager* manager = SoundManager::instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->soundPack.size(), 3u);
    EXPECT_EQ(manager->soundPack[0]->type, eSoundFX::fire) << "hierarchy order";
    EXPECT_EQ(manager->soundPack[2]->type, eSoundFX::land_ho);
    ASSERT_TRUE(manager->soundPack[0]->soundGroup);
    EXPECT_EQ(manager->soundPack[0]->soundGroup->gameObject()->name(), "Combat");
    EXPECT_FALSE(manager->soundPack[2]->soundGroup) << "its parent has no group";
    ASSERT_EQ(manager->sources.size(), 16u);
    EXPECT_EQ(manager->sources[0].get(), voice) << "the first free voice";
    EXPECT_EQ(voice->transform()->parent(), manager->transform());
    EXPECT_EQ(manager->voiceoversLanguage, "EN");

    Engine::Get().LoadSceneNow("empty");
    EXPECT_EQ(SoundManager::instance.get(), manager) << "kept across scene loads";
    EXPECT_EQ(Count("Missing SoundPack"), 0);
}

TEST_F(SoundManagerTest, AResourceWithoutPacksOrWithoutTheResourcePlaysNothing) {
    Resource({});
    EXPECT_EQ(SoundManager::Play(eSoundFX::fire), nullptr);
    EXPECT_EQ(Count("Missing SoundPack  children in SoundManager object"), 1);
    EXPECT_EQ(SoundManager::Play(eSoundFX::fire), nullptr);
    EXPECT_EQ(Count("Missing SoundPack"), 1) << "said once, when the manager is made";

    // The manager made above outlives scene loads, so the engine is reset to drop it. The
    // templates are cleared as well, otherwise the deleted file could still be served from memory.
    Engine::Get().ResetForTests();
    Templates::Clear();
    fs::remove(root_ / "SoundManager.prefab.json");
    EXPECT_EQ(SoundManager::Play(eSoundFX::fire), nullptr);
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_EQ(Count("no template 'SoundManager'"), 1);
}

TEST_F(SoundManagerTest, TheVoiceChannelsSwitchAndVolumeDecide) {
    Resource({}, {{eSoundFX::fire, {"half"}, 0, 0, 0.5f}});
    struct Case {
        bool on;
        float volume;
        bool plays;
    };
    // The slider's lower limit lies between the first and third rows: 0.09 is silent and 0.1
    // plays. With the pack's factor of 0.5, the two audible rows come out at 0.05 and 0.4.
    for (const Case& c : {Case{true, 0.09f, false}, Case{false, 1, false}, Case{true, 0.1f, true},
                          Case{true, 0.8f, true}}) {
        MUI_data::Set(eCheck::soundVoice, c.on);
        MUI_data::SetFloat(eSlider::volumeVoice, c.volume);
        AudioSource* voice = SoundManager::Play(eSoundFX::fire);
        EXPECT_EQ(voice != nullptr, c.plays) << c.on << " " << c.volume;
        if (voice) {
            EXPECT_FLOAT_EQ(voice->volume(), c.volume * 0.5f) << "the voice volume times the pack's factor";
            EXPECT_FLOAT_EQ(voice->pitch(), 1);
            EXPECT_FALSE(voice->loop());
        }
        // One second outlasts the half-second clip, so the next row starts with no voice playing.
        Seconds(1);
    }
    EXPECT_EQ(SoundManager::Play(eSoundFX::land_ho), nullptr) << "a kind without a pack";
}

TEST_F(SoundManagerTest, APacksDelayRunsInRealTimeFromThreeQuartersToFiveQuarters) {
    Resource({}, {{eSoundFX::land_ho, {"half"}, 10}});
    Time::SetTimeScale(0);  // paused: the delay runs on
    // A delay of 10 s is drawn anew for each play, between 7.5 and 12.5 s. Waiting 5 s is
    // therefore too short for any draw and 12.5 s is enough for any draw; twelve rounds try a
    // number of draws.
    for (int round = 0; round < 12; ++round) {
        ASSERT_NE(SoundManager::Play(eSoundFX::land_ho), nullptr) << round;
        Seconds(5);
        EXPECT_EQ(SoundManager::Play(eSoundFX::land_ho), nullptr) << round << ": within 5 s";
        Seconds(7.5f);  // 12.5 s after the play
    }
}

TEST_F(SoundManagerTest, AGroupThatDoesNotOverlapHoldsItsOtherPacksUnlessTheGroupIsSkipped) {
    // Every clip lasts 3 s. The play at 0 s blocks the other pack at 1 s, while the forced play at
    // 1 s runs until 4 s. The last check comes at 4.5 s, after both have ended. The second group
    // has the same layout without the rule, so it shows that the flag makes the difference.
    Resource({{"Line", 0, true, {{eSoundFX::land_ho, {"three"}}, {eSoundFX::run_aground, {"three"}}}},
              {"Chatter", 0, false, {{eSoundFX::rum, {"three"}}, {eSoundFX::check_out, {"three"}}}}});
    ASSERT_NE(SoundManager::Play(eSoundFX::land_ho), nullptr);
    Seconds(1);
    EXPECT_EQ(SoundManager::Play(eSoundFX::run_aground), nullptr) << "the first still plays";
    EXPECT_NE(SoundManager::Play(eSoundFX::run_aground, false), nullptr) << "without the group's rules";
    EXPECT_NE(SoundManager::Play(eSoundFX::rum), nullptr);
    EXPECT_NE(SoundManager::Play(eSoundFX::check_out), nullptr) << "a group that may overlap";
    Seconds(3.5f);
    EXPECT_NE(SoundManager::Play(eSoundFX::run_aground), nullptr) << "both have ended";
}

TEST_F(SoundManagerTest, AGroupsDelayHoldsEveryPackOfItAndIsSetEvenWithoutTheGroup) {
    Resource({{"Line", 10, false, {{eSoundFX::land_ho, {"half"}}, {eSoundFX::run_aground, {"half"}}}}});
    // Passing false skips the check of the group's rules but still starts the group's delay. That
    // delay is at least 7.5 s, so the normal play 1 s later is refused. The forced play after it
    // starts the delay again, and 12.5 s covers the longest draw.
    ASSERT_NE(SoundManager::Play(eSoundFX::land_ho, false), nullptr);
    Seconds(1);
    EXPECT_EQ(SoundManager::Play(eSoundFX::run_aground), nullptr) << "the play without the group set its delay";
    EXPECT_NE(SoundManager::Play(eSoundFX::run_aground, false), nullptr);
    Seconds(12.5f);
    EXPECT_NE(SoundManager::Play(eSoundFX::run_aground), nullptr);
}

TEST_F(SoundManagerTest, SixteenVoicesAtMost) {
    std::vector<Pack> packs;
    // Makes 17 different kinds, so that no pack is asked for twice: k from 0 to 11 gives 201 to
    // 212, and k from 12 to 16 gives 251 to 255.
    for (int k = 0; k < 17; ++k) packs.push_back({static_cast<eSoundFX>(201 + k % 12 + (k / 12) * 50), {"half"}});
    Resource({}, packs);
    std::set<AudioSource*> voices;
    // No frame runs inside this loop, so no voice can finish and be handed out again; the set then
    // proves that the 16 voices are different ones.
    for (int k = 0; k < 16; ++k) {
        AudioSource* voice = SoundManager::Play(packs[k].type);
        ASSERT_NE(voice, nullptr) << k;
        voices.insert(voice);
    }
    EXPECT_EQ(voices.size(), 16u);
    EXPECT_EQ(SoundManager::Play(packs[16].type), nullptr) << "the 17th in the same frame";
    Seconds(1);
    EXPECT_NE(SoundManager::Play(packs[16].type), nullptr) << "once voices are free";
}

TEST_F(SoundManagerTest, VoiceOversComeFromTheLanguagesFolderAndAreNeverReplacedByEnglish) {
    Resource({{"Combat", 0, false, {{eSoundFX::fire, {"three"}}, {eSoundFX::set_ammo, {"half"}}}}});
    // The path is built from the language, the group's name and the clip's name. The length of 2
    // s, against 3 s for the clip under Clips/, tells which file was played.
    Write("VO_RU/Combat/three.clip.json", R"({"length": 2})");
    // No manager exists yet, so the language takes effect with the first Play. Once there is a
    // manager, a change waits for the next scene load, as the second half shows.
    SoundManager::SetVoiceoversLanguage("RU");
    AudioSource* voice = SoundManager::Play(eSoundFX::fire);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->clip()->length(), 2) << "the Russian clip";
    // "half" exists under Clips/ but not in the Russian folder, so it must stay silent. The second
    // attempt shows that the missing clip is reported again on each play.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(SoundManager::Play(eSoundFX::set_ammo), nullptr);
        EXPECT_EQ(Count("clip not found VO_RU/Combat/half"), attempt);
    }

    SoundManager::SetVoiceoversLanguage("EN");
    EXPECT_EQ(SoundManager::Play(eSoundFX::set_ammo), nullptr) << "the new language waits for a scene load";
    Engine::Get().LoadSceneNow("empty");
    voice = SoundManager::Play(eSoundFX::set_ammo);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->clip()->length(), 0.5f);
}

TEST_F(SoundManagerTest, LoopedPlaysStartWithinTheFirstSecondAtTheObject) {
    Resource({}, {{eSoundFX::rum, {"three"}}, {eSoundFX::fire, {"three"}}});
    GameObject* boat = GameObject::Create("Boat");
    boat->transform()->SetPosition(Vector3(5, 1, -7));
    AudioSource* voice = SoundManager::PlayLooped(eSoundFX::rum, boat);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->loop());
    EXPECT_TRUE(voice->isPlaying());
    // A looped play begins at a time offset between 0 and 1 s into the clip, whereas the single
    // play further down begins at exactly 0.
    EXPECT_GE(voice->time(), 0);
    EXPECT_LE(voice->time(), 1);
    EXPECT_LT((voice->transform()->position() - Vector3(5, 1, -7)).magnitude(), 1e-5f);
    Seconds(4);
    EXPECT_TRUE(voice->isPlaying()) << "past the clip's end";
    AudioSource* once = SoundManager::Play(eSoundFX::fire, boat);
    ASSERT_NE(once, nullptr);
    EXPECT_FALSE(once->loop());
    EXPECT_EQ(once->time(), 0);
}

TEST_F(SoundManagerTest, APitchSpreadDrawsAroundOne) {
    // 25 %: from 0.88 to 1.12 (halves in whole percent).
    Resource({}, {{eSoundFX::fire, {"half"}, 0, 25}});
    // A fixed seed gives the same 60 draws on every run, so the checks on their extremes cannot
    // fail by chance.
    Random::InitState(7);
    // Both start outside the possible range on the far side, so the first draw replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 60; ++i) {
        AudioSource* voice = SoundManager::Play(eSoundFX::fire);
        ASSERT_NE(voice, nullptr);
        low = std::min(low, voice->pitch());
        high = std::max(high, voice->pitch());
        // No frame runs in this loop, so without the stop the 16 voices would be used up and the
        // 17th play would return null.
        voice->Stop();
    }
    EXPECT_GE(low, 0.88f - 1e-6f);
    EXPECT_LE(high, 1.12f + 1e-6f);
    // A pitch stuck at 1 would pass the two checks above; these two require the draws to reach
    // towards both ends of the spread.
    EXPECT_LT(low, 0.92f);
    EXPECT_GT(high, 1.08f);
}

TEST_F(SoundManagerTest, FadingOutLowersTheVolumeInGameTimeThenStops) {
    Resource({}, {{eSoundFX::rum, {"three"}}, {eSoundFX::fire, {"three"}}});
    AudioSource* voice = SoundManager::PlayLooped(eSoundFX::rum, nullptr);
    ASSERT_NE(voice, nullptr);
    SoundManager::FadeOutStart(voice, 2);
    Seconds(1);
    // Half of a 2 s fade from full volume is 0.5. One frame changes it by 0.05, so the tolerance
    // allows the fade to be one frame early or late.
    EXPECT_NEAR(voice->volume(), 0.5f, 0.06f);
    EXPECT_TRUE(voice->isPlaying());
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_NEAR(voice->volume(), 0.5f, 0.06f) << "held while the game is paused";
    Time::SetTimeScale(1);
    // Together with the first second this makes 2.2 s of running game time, just past the 2 s
    // fade; the paused second does not count.
    Seconds(1.2f);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->volume(), 0);

    AudioSource* other = SoundManager::Play(eSoundFX::fire);
    ASSERT_NE(other, nullptr);
    SoundManager::FadeOutStart(other, 0.04f);
    EXPECT_FALSE(other->isPlaying()) << "at once below 0.05 s";
}

TEST_F(SoundManagerTest, NoManagerIsMadeOnceTheApplicationQuits) {
    Resource({}, {{eSoundFX::fire, {"half"}}});
    // Nothing is played before the shutdown, so a manager found at the end could only have been
    // made by the Play that follows.
    Engine::Get().Shutdown();
    EXPECT_TRUE(SoundManager::applicationIsQuiting);
    EXPECT_EQ(SoundManager::Play(eSoundFX::fire), nullptr);
    EXPECT_FALSE(SoundManager::instance);
}

TEST_F(SoundManagerTest, BattleSoundsOfOneMomentPlayOnceWithADrawnClipAndPitch) {
    // The delay of 0.05 s lies between the two cases tested: shots made in one frame are 0 s apart
    // and the second is dropped, while shots 0.1 s apart all sound.
    Write("Shot.prefab.json", R"({"object": {"name": "Shot", "components": [
        {"type": "AudioSource", "playOnAwake": false, "volume": 0.5, "clip": "Clips/half"},
        {"type": "RandomPitch", "min": 0.8, "max": 1.2, "delay": 0.05, "clips": ["Clips/half", "Clips/three"]}]}})");
    Write("Puff.prefab.json", R"({"object": {"name": "Puff", "components": [{"type": "RemoveWhenNoSmoke"}]}})");
    MUI_data::SetFloat(eSlider::volumeBattle, 0.6f);
    // These shots bring their own AudioSource, so they bypass the manager's voices and packs and
    // follow the battle settings instead of the voice ones.
    auto shot = [] { return Object::Instantiate(*Templates::Get("Shot"))->GetComponent<AudioSource>(); };
    Seconds(1);
    AudioSource* first = shot();
    AudioSource* second = shot();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying()) << "made in the same frame";
    EXPECT_FLOAT_EQ(first->volume(), 0.3f) << "its own volume times the battle volume";
    EXPECT_GE(first->pitch(), 0.8f);
    EXPECT_LE(first->pitch(), 1.2f);
    std::set<std::string> clips;
    // Each shot draws one of two clips. If both are equally likely, twenty draws that never show
    // one of them happen about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) {
        Seconds(0.1f);
        AudioSource* next = shot();
        EXPECT_TRUE(next->isPlaying()) << i;
        clips.insert(ClipOf(next));
    }
    EXPECT_EQ(clips, (std::set<std::string>{"half", "three"}));
    MUI_data::Set(eCheck::soundBattle, false);
    // Moves past the 0.05 s delay, so the silence of the next shot can only come from the switch.
    Seconds(0.1f);
    EXPECT_FALSE(shot()->isPlaying()) << "the battle-sound switch is off";

    for (bool smoke : {true, false}) {
        MUI_data::Set(eCheck::smoke, smoke);
        // The Ref becomes false if the component destroys its object, which must happen only in
        // the pass with smoke switched off.
        Ref<GameObject> puff = Object::Instantiate(*Templates::Get("Puff"));
        Seconds(0.1f);
        EXPECT_EQ(static_cast<bool>(puff), smoke);
    }
}

}  // namespace
