/*
 * Runs audio sources through engine frames and checks their position, their voices in the mixer
 * and the volume that is heard. Each test starts a source, advances the world with Frames and then
 * reads either the source's own getters or AudioMixer's voice list, which also shows one-shots and
 * voices that are not heard. A source from the Source helper is enabled before it has a clip, so
 * tests using it start playback by an explicit call. The problems list of the fixture counts the
 * refused calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioFixture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

TEST_F(AudioTest, PlaybackFollowsTheLengthAtPitchOneAndTwo) {
    struct Case {
        float pitch;
        int framesPlaying;  // quarter-second frames that end with the clip still playing
    };
    // The clip lasts 1 s. At pitch 1 a frame covers 0.25 s, so three frames end inside the clip
    // and the fourth reaches its end. At pitch 2 a frame covers 0.5 s, so only one frame ends
    // inside it.
    for (Case c : {Case{1, 3}, Case{2, 1}}) {
        AudioSource* s = Source();
        s->SetClip(Clip(1.0));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        for (int f = 1; f <= c.framesPlaying; ++f) {
            Frames(1);
            EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch << " frame " << f;
            EXPECT_FLOAT_EQ(s->time(), 0.25f * c.pitch * f);
        }
        Frames(1);  // the frame in which the end is reached
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
        // After the natural end the time reads 0, not the length of the clip.
        EXPECT_EQ(s->time(), 0);
        Object::DestroyImmediate(s->gameObject());
    }
}

namespace {
// Starts the source from inside a frame's Update, so that the voice is born while the frame is
// already running.
class PlaysInUpdate : public Component {
public:
    void Update() override {
        if (Time::frameCount() == 2) GetComponent<AudioSource>()->Play();
    }
};
}  // namespace

TEST_F(AudioTest, VoiceStartedDuringAFrameAdvancesFromTheNextOne) {
    AudioSource* s = Source();
    s->SetClip(Clip(1.0));
    s->gameObject()->AddComponent<PlaysInUpdate>();
    Frames(2);
    EXPECT_TRUE(s->isPlaying());
    // The 0.25 s of the frame that started the voice are not counted for it; otherwise this would
    // read 0.25.
    EXPECT_EQ(s->time(), 0);
    Frames(1);
    EXPECT_EQ(s->time(), 0.25f);
}

TEST_F(AudioTest, StopPauseAndTime) {
    AudioSource* s = Source();
    s->SetClip(Clip(2.0));
    s->SetTime(0.5f);  // where the next Play starts
    s->Play();
    Frames(1);
    EXPECT_EQ(s->time(), 0.75f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Half a second passes while paused, and UnPause goes on from 0.75 as if it had not.
    Frames(2);
    EXPECT_EQ(s->time(), 0.75f);
    s->UnPause();
    Frames(1);
    EXPECT_EQ(s->time(), 1.0f);
    s->SetTime(1.5f);  // moves a playing clip
    Frames(1);
    EXPECT_EQ(s->time(), 1.75f);
    s->Play();  // a new playback while playing starts over
    EXPECT_EQ(s->time(), 0);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->SetTime(9);
    EXPECT_EQ(s->time(), 2.0f);  // clamped to the length
}

TEST_F(AudioTest, LoopingClipWraps) {
    AudioSource* s = Source();
    s->SetClip(Clip(1.0));
    s->SetLoop(true);
    s->Play();
    // Three steps of 0.375 s make 1.125 s, which is 0.125 s past the end of the 1 s clip.
    Frames(3, 0.375f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.125f);
    s->SetPitch(-1);  // backwards wraps from the start to the end
    // From 0.125 a step of 0.25 s backwards gives -0.125, which wraps to 0.875.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.875f);
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingClipOrTime) {
    AudioSource* s = Source();
    auto music = Clip(2.0, "music");
    auto bang = Clip(0.5, "bang");
    s->SetClip(music);
    s->Play();
    Frames(1);
    s->PlayOneShot(bang, 0.5f);
    s->PlayOneShot(bang);
    EXPECT_EQ(s->clip(), music);
    Frames(1);
    const auto& voices = AudioMixer::Get().voices();
    // One voice for the music and one for each one-shot: a second one-shot of the same clip does
    // not replace the first.
    ASSERT_EQ(voices.size(), 3u);
    int oneShots = 0;
    for (const AudioVoice& v : voices) {
        if (!v.oneShot) continue;
        ++oneShots;
        EXPECT_EQ(v.clip, bang);
        EXPECT_EQ(v.time, 0.25f);
    }
    EXPECT_EQ(oneShots, 2);
    EXPECT_EQ(s->time(), 0.5f);
    // The one-shots started after the first frame, so this is their second quarter second and the
    // end of the 0.5 s clip. Only the music's voice remains.
    Frames(1);
    EXPECT_EQ(AudioMixer::Get().voices().size(), 1u);  // both ended together
    EXPECT_EQ(s->time(), 0.75f);

    // A source that only plays one-shots is playing while they last.
    AudioSource* fx = Source("Fx");
    fx->PlayOneShot(bang);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->clip(), nullptr);
    Frames(2);
    EXPECT_FALSE(fx->isPlaying());
    fx->PlayOneShot(nullptr);
    // The null clip accounts for the single problem; playing one-shots on a source without a clip
    // of its own logs nothing.
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(AudioTest, TimeScaleZeroDoesNotStopAudio) {
    // Audio advances by the frame's unscaled step: two frames of 0.25 s move the clip to 0.5 while
    // the game's time stays at 0.
    Time::SetTimeScale(0);
    AudioSource* s = Source();
    s->SetClip(Clip(1.0));
    s->Play();
    Frames(2);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(s->time(), 0.5f);
    AudioListener::SetPause(true);  // the listener's pause does hold it
    Frames(2);
    EXPECT_EQ(s->time(), 0.5f);
    // A paused listener freezes the position and silences the voice, yet the source still counts
    // as playing, unlike after its own Pause.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioMixer::Get().audibleCount(), 0);
}

TEST_F(AudioTest, DisabledOrInactiveSourcesStopAndDoNotStart) {
    auto clip = Clip(1.0);
    AudioSource* s = Source();
    s->SetClip(clip);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(clip);
    EXPECT_FALSE(s->isPlaying());
    // Play and PlayOneShot on the disabled source were each refused with one logged line.
    EXPECT_EQ(problems.size(), 2u);

    s->SetEnabled(true);
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysOnTheFirstEnablingOnly) {
    GameObject* go = GameObject::Create("Bell");
    // Inactive before the source is added, so the clip can be set ahead of the first enabling. No
    // Play call follows: the activation itself starts the clip.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip(1.0));
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());

    // A copy takes the settings and plays on its own first enabling; it does not take
    // the playback.
    s->Play();
    Frames(1);
    GameObject* copy = Object::Instantiate(*go);
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(c->isPlaying());
    // The original stands at 0.25 by now, so a copied playback would show here.
    EXPECT_EQ(c->time(), 0);
    EXPECT_EQ(c->clip(), s->clip());
}

TEST_F(AudioTest, FortySourcesThirtyTwoHeardByPriorityThenLoudness) {
    auto clip = Clip(10.0);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        AudioSource* s = Source("S" + std::to_string(i));
        s->SetClip(clip);
        // Volumes run from 0.025 to 1 and are all different, so the order by loudness has no ties.
        s->SetVolume((i + 1) / 40.0f);
        s->Play();
        sources.push_back(s);
    }
    // A lower number means a higher priority. S0 takes one of the 32 places and the loudest 31 of
    // the rest, S9 to S39, take the others, which leaves S1 to S8 virtual.
    sources[0]->SetPriority(0);  // the quietest, but the most important
    Frames(1);
    const auto& voices = AudioMixer::Get().voices();
    ASSERT_EQ(voices.size(), 40u);
    EXPECT_EQ(AudioMixer::Get().audibleCount(), AudioMixer::realVoices);
    EXPECT_GE(AudioMixer::realVoices, 16);
    EXPECT_EQ(AudioMixer::realVoices, 32);
    std::vector<int> virtualOnes;
    for (const AudioVoice& v : voices) {
        EXPECT_EQ(v.real, v.audible);
        if (!v.real) virtualOnes.push_back(std::stoi(v.source->gameObject()->name().substr(1)));
        EXPECT_EQ(v.time, 0.25f);  // virtual voices keep time
    }
    std::sort(virtualOnes.begin(), virtualOnes.end());
    EXPECT_EQ(virtualOnes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Without a listener nothing is heard.
    listener->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(AudioMixer::Get().audibleCount(), 0);
    EXPECT_EQ(AudioMixer::Get().voices().size(), 40u);
}

TEST_F(AudioTest, HeardVolumeBlendsLinearRolloffAndMasterVolume) {
    struct Case {
        float distance;
        float blend;
        bool mute;
        float master;
        float heard;
    };
    // The rolloff falls in a straight line from 1 at distance 1 to 0 at distance 11. At 6 it is
    // (11 - 6) / 10 = 0.5, so 0.8 becomes 0.4, and a master volume of 0.5 makes that 0.2. At 20
    // with blend 0.5, half of the unattenuated 0.8 is left.
    const Case cases[] = {
        {0.5f, 1, false, 1, 0.8f},  {1, 1, false, 1, 0.8f},   {6, 1, false, 1, 0.4f},
        {11, 1, false, 1, 0},       {20, 1, false, 1, 0},     {20, 0.5f, false, 1, 0.4f},
        {20, 0, false, 1, 0.8f},    {6, 1, false, 0.5f, 0.2f}, {6, 1, true, 1, 0},
    };
    // Away from the origin, so that a distance measured from the world's origin instead of the
    // listener would fail.
    listener->transform()->SetPosition({10, 0, 10});
    for (const Case& c : cases) {
        AudioSource* s = Source();
        s->transform()->SetPosition({10, c.distance, 10});
        s->SetClip(Clip(1.0));
        s->SetVolume(0.8f);
        s->SetSpatialBlend(c.blend);
        s->SetMinDistance(1);
        s->SetMaxDistance(11);
        s->SetMute(c.mute);
        AudioListener::SetVolume(c.master);
        s->Play();
        Frames(1);
        ASSERT_EQ(AudioMixer::Get().voices().size(), 1u);
        const AudioVoice& v = AudioMixer::Get().voices()[0];
        EXPECT_NEAR(v.volume, c.heard, 1e-6) << "distance " << c.distance << " blend " << c.blend;
        EXPECT_EQ(v.audible, c.heard > 0);
        // Takes the voice along; the next case expects to find exactly one in the mixer.
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioTest, ClipAtPointIsGoneAfterItsEnd) {
    AudioSource::PlayClipAtPoint(Clip(0.5), {3, 0, 4}, 0.5f);
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<AudioSource>();
    EXPECT_EQ(go->transform()->position().x, 3);
    EXPECT_EQ(s->spatialBlend(), 1);
    EXPECT_EQ(s->volume(), 0.5f);
    // The object is destroyed during the test, and a raw pointer could not tell. The Ref then
    // reads as none.
    Ref<GameObject> ref = go;
    Frames(1);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(ref);
}
