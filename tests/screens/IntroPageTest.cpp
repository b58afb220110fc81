// Tests of the intro pages: the pages fade in and out at their speed, the skip button
// leaves after one fast fade-out and remembers the skip, and reading the three pages to the
// end goes on to the sea without remembering it.
#include <gtest/gtest.h>

#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/render/TextMesh.h"
#include "screens/IntroPage.h"
#include "support/PlayerFixture.h"

namespace {

class IntroPageTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        LoadingLevel::ResetForTests();
        GameObject* go = GameObject::Create("Intro");
        go->SetActive(false);
        intro = go->AddComponent<IntroPage>();
        text = GameObject::Create("Page")->AddComponent<TextMesh>();
        shadow = GameObject::Create("Shadow")->AddComponent<TextMesh>();
        next = GameObject::Create("Next");
        skip = GameObject::Create("Skip");
        intro->text = text;
        intro->shadow = shadow;
        intro->next = next;
        intro->skip = skip;
        next->SetActive(false);  // the buttons wait for the first page
        skip->SetActive(false);
        go->SetActive(true);
    }
    void TearDown() override {
        LoadingLevel::ResetForTests();
        PlayerFixture::TearDown();
    }
    // Runs frames of 1/60 s; returns how many passed until `done` (at most `limit`).
    template <class F>
    static int FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Engine::Get().RunFrame(1.0f / 60);
        }
        return limit;
    }
    IntroPage* intro = nullptr;
    TextMesh* text = nullptr;
    TextMesh* shadow = nullptr;
    GameObject* next = nullptr;
    GameObject* skip = nullptr;
};

TEST_F(IntroPageTest, SkippingOnTheFirstPageLeavesAfterOneFastFadeOut) {
    const int fadeIn = FramesUntil([&] { return next->activeSelf(); });
    EXPECT_NEAR(fadeIn, 60, 3) << "about a second at speed 1";
    EXPECT_TRUE(skip->activeSelf()) << "the first page offers the skip";
    EXPECT_EQ(text->text(), Trl::Get("tOpeningStoryP1"));
    EXPECT_EQ(shadow->text(), text->text());
    EXPECT_FLOAT_EQ(text->color().a, 1);

    intro->SkipIntro();
    EXPECT_EQ(Prefs::GetInt("SkippedIntro"), 1);
    EXPECT_FALSE(skip->activeSelf());
    const int fadeOut = FramesUntil([&] { return !LoadingLevel::levelToLoad.empty(); });
    EXPECT_NEAR(fadeOut, 20, 2) << "a third of a second at speed 3";
    EXPECT_EQ(LoadingLevel::levelToLoad, "sea");
    EXPECT_TRUE(LoadingLevel::loadAsync);
}

TEST_F(IntroPageTest, ReadingTheThreePagesGoesToTheSeaWithoutRememberingASkip) {
    for (int page = 1; page <= IntroPage::pages; ++page) {
        SCOPED_TRACE(page);
        FramesUntil([&] { return next->activeSelf(); });
        EXPECT_EQ(text->text(), Trl::Get("tOpeningStoryP" + std::to_string(page)));
        EXPECT_EQ(skip->activeSelf(), page == 1);
        intro->OnNext();
    }
    FramesUntil([&] { return !LoadingLevel::levelToLoad.empty(); });
    EXPECT_EQ(LoadingLevel::levelToLoad, "sea");
    EXPECT_FALSE(Prefs::HasKey("SkippedIntro"));
}

}  // namespace
