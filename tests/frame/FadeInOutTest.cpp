// The stand-alone fade: its alpha over time in both directions, a fixed progress, and the
// end of drawing when the time is over.
#include "BootFixture.h"
#include "frame/FadeInOut.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"

TEST_F(BootTest, FadeInOutAlphaFollowsTheTime) {
    struct Case {
        const char* name;
        bool in;
        float duration;
        float constVal;     // -1: none
        float at;           // seconds after the start
        bool drawn;
        float alpha;
    } cases[] = {
        {"fade out, a quarter", false, 2, -1, 0.5f, true, 0.25f},
        {"fade out, half", false, 2, -1, 1.0f, true, 0.5f},
        {"fade in, a quarter", true, 2, -1, 0.5f, true, 0.75f},
        {"fade in, at the end", true, 2, -1, 2.0f, true, 0.0f},
        {"fade in, over", true, 2, -1, 2.25f, false, 0},
        {"fade out, over", false, 2, -1, 2.25f, false, 0},
        {"held at half", false, 2, 0.5f, 0.25f, true, 0.5f},
        {"held at half, late", false, 2, 0.5f, 1.75f, true, 0.5f},
        {"held beyond 1", true, 2, 3.0f, 1.0f, true, 0.0f},
        {"zero duration", false, 0, -1, 0.25f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        Engine::Get().LoadSceneNow("mainmenu");
        auto* fade = GameObject::Create("Fade")->AddComponent<FadeInOut>();
        Frames(1, 0.25f);  // the texture is made before the first frame
        ASSERT_TRUE(fade->theTexture);
        if (c.in)
            fade->FadeIn(c.duration);
        else
            fade->FadeOut(c.duration);
        if (c.constVal >= 0) fade->SetFadeConstVal(c.constVal);
        Frames(static_cast<int>(c.at / 0.25f), 0.25f);
        EXPECT_EQ(fade->overlayDrawn, c.drawn);
        EXPECT_EQ(fade->isActive, c.drawn);
        if (c.drawn) {
            EXPECT_FLOAT_EQ(fade->color.a, c.alpha);
            EXPECT_NEAR(fade->theTexture->GetPixel(0, 0).a, c.alpha, 1.0f / 255);
        }
    }
}
