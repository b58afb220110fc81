// The screen fade: how long IsFading holds, the black passes, the fade-in's wait for game
// time, where the loading hint is drawn, Reset, and the one overlay of the process.
#include "WidgetFixture.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Texture2D.h"

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

using MUI_FadeTest = WidgetTest;

MUI_Fade& Overlay() { return *MUI_Fade::instance.get(); }

TEST_F(MUI_FadeTest, AFadeOutDarkensOverItsTimeThenHoldsBlackForTwoPasses) {
    EXPECT_FALSE(MUI_Fade::IsFading());
    MUI_Fade::Reset();  // nothing to reset: no overlay yet
    EXPECT_FALSE(MUI_Fade::instance);
    MUI_Fade::Out(1);
    ASSERT_TRUE(MUI_Fade::instance);
    // Frames of a quarter second, two GUI passes each; the alpha of the last pass.
    for (float alpha : {0.25f, 0.5f, 0.75f}) {
        Frame(0.25f);
        EXPECT_TRUE(Overlay().overlayDrawn);
        EXPECT_FLOAT_EQ(Overlay().color.a, alpha);
        EXPECT_TRUE(MUI_Fade::IsFading());
    }
    Frame(0.25f);  // full black at the first pass, the first black pass follows
    EXPECT_FLOAT_EQ(Overlay().color.a, 1);
    EXPECT_FALSE(Overlay().fade);
    EXPECT_EQ(Overlay().black, 1);
    EXPECT_TRUE(MUI_Fade::IsFading());
    Overlay().OnGUI();  // the second black pass
    EXPECT_TRUE(Overlay().overlayDrawn);
    EXPECT_FALSE(MUI_Fade::IsFading());
    Overlay().OnGUI();
    EXPECT_FALSE(Overlay().overlayDrawn) << "then nothing is drawn";
    MUI_Fade::Out(0);
    Overlay().OnGUI();
    EXPECT_FALSE(Overlay().fade) << "a zero time ends the fade at its first draw";
}

TEST_F(MUI_FadeTest, AFadeInShowsFifteenBlackPassesThenClearsOverGameTimeAndWaitsInAPause) {
    MUI_Fade::In(3);
    Frames(7);  // 14 black passes
    EXPECT_EQ(Overlay().black, 1);
    EXPECT_FLOAT_EQ(Overlay().color.a, 1);
    Frame();  // the last black pass restarts the clock; the second pass starts clearing
    EXPECT_EQ(Overlay().black, 0);
    const float start = Overlay().StartTime;
    EXPECT_FLOAT_EQ(start, Time::time());
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(Overlay().color.a, 1) << "paused: the fade does not progress";
    Time::SetTimeScale(1);
    Frame(1.5f);  // at most 1/3 s of game time per frame
    Frame(1.5f);
    Frame(1.5f);
    EXPECT_TRUE(MUI_Fade::IsFading());
    EXPECT_NEAR(Overlay().color.a, 1 - (Time::time() - start) / 3, 1e-5f);
    for (int i = 0; i < 7; ++i) Frame(1.0f / 3);
    EXPECT_FALSE(MUI_Fade::IsFading()) << "3 s of game time later it is clear";
    Frame();
    EXPECT_FALSE(Overlay().overlayDrawn);
}

TEST_F(MUI_FadeTest, TheHintShowsWhileDarkeningAndBlackNeverWhileClearing) {
    Screen::SetSize(1280, 720);
    MUI_Fade::text = "Trade\r\n low, sell high";
    MUI_Fade::Out(0.5f);
    Frame(0.1f);
    EXPECT_EQ(Overlay().labelDrawn, "Trade\n low, sell high") << "carriage returns are dropped";
    // A twentieth of the height, in the lowest tenth, a tenth of the width in from each side.
    EXPECT_EQ(Overlay().labelFontSize, 36);
    ExpectRect(Overlay().labelRect, 128, 648, 1024, 72);
    EXPECT_EQ(Overlay().labelAlignment, TextAnchor::LowerCenter);
    ExpectRect(Overlay().overlayRect, 0, 0, 1280, 720);
    // The window draws what the repaint pass drew: the fill, then the label over it.
    const std::vector<ScreenOverlay::Item>& drawn = ScreenOverlay::Items();
    ASSERT_EQ(drawn.size(), 2u);
    const auto* fill = std::get_if<ScreenOverlay::Fill>(&drawn[0]);
    const auto* label = std::get_if<ScreenOverlay::Label>(&drawn[1]);
    ASSERT_TRUE(fill && label);
    ExpectRect(fill->rect, 0, 0, 1280, 720);
    EXPECT_FLOAT_EQ(fill->color.a, Overlay().color.a);
    EXPECT_EQ(label->text, "Trade\n low, sell high");
    EXPECT_EQ(label->fontSize, 36);
    ExpectRect(label->rect, 128, 648, 1024, 72);
    EXPECT_EQ(label->anchor, TextAnchor::LowerCenter);

    MUI_Fade::In(0.5f);
    Frame();
    EXPECT_EQ(Overlay().labelDrawn, "Trade\n low, sell high") << "black passes show it";
    Frames(8);
    ASSERT_TRUE(Overlay().fadeIn && Overlay().overlayDrawn);
    EXPECT_EQ(Overlay().labelDrawn, "") << "never while clearing";
    EXPECT_EQ(ScreenOverlay::Items().size(), 1u) << "the fill alone";

    MUI_Fade::text.clear();
    MUI_Fade::Out(0.5f);
    Frame();
    EXPECT_TRUE(Overlay().overlayDrawn);
    EXPECT_EQ(Overlay().labelDrawn, "") << "an empty text draws no label";

    Screen::SetSize(800, 599);
    MUI_Fade::text = "x";
    Frame();
    EXPECT_EQ(Overlay().labelFontSize, 29) << "599 x 0.05 = 29.95, truncated";
}

TEST_F(MUI_FadeTest, ResetClearsAtOnceAndOneOverlaySurvivesSceneLoads) {
    MUI_Fade::In(2);
    Frames(10);
    ASSERT_TRUE(MUI_Fade::IsFading());
    MUI_Fade::Reset();
    EXPECT_FALSE(MUI_Fade::IsFading());
    Frame();
    EXPECT_FALSE(Overlay().overlayDrawn);
    EXPECT_TRUE(ScreenOverlay::Items().empty()) << "a frame that draws nothing leaves the screen clear";

    MUI_Fade* first = MUI_Fade::instance.get();
    MUI_Fade::Out(1);
    Engine::Get().LoadSceneNow("Nothing");
    MUI_Fade::In(1);
    EXPECT_EQ(MUI_Fade::instance.get(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<MUI_Fade>().size(), 1u);
    // An out during a fade-in starts a fade-out from clear.
    Frames(20);
    MUI_Fade::Out(1);
    Frame(0.1f);
    EXPECT_FALSE(Overlay().fadeIn);
    EXPECT_LT(Overlay().color.a, 0.2f);
}

}  // namespace
