// Tests of the quest dialogue window: texts split into speaker parts, paged and answered;
// the portrait and name of each speaker; the fade that slows game time to a standstill and
// brings it back; and the answers that a text shown over another would lose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_multipage_text.h"
#include "ui/MUI_setup_LineBreak.h"
#include "world/TreasureIsland.h"

namespace {

using Strings = std::vector<std::string>;

// These tests wire a quest window by hand from buttons, a portrait, a name and two text areas, and
// hang it into a sea HUD. A test passes a text to ShowText, reads which objects are active and
// what they show, and goes on with Next, OnYes, OnNo or OnClose. The answer comes back through the
// callback given to ShowText, which the tests record in a list so that both its value and the
// number of calls can be checked. With the fade, opening and closing take real time, so those
// tests also run frames between the calls.
class Window_QuestTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Clears the static state before new objects are made, so that nothing left by an earlier
        // test is taken for this test's HUD or island.
        Reset();
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        GameObject* go = GameObject::Create("Window_Quest");
        // Off while its parts are being attached, so that the window is not shown half wired.
        go->SetActive(false);
        w = go->AddComponent<Window_Quest>();
        darken = Child(go, "Darken");
        auto tint = std::make_shared<Material>("Particles/Alpha Blended");
        // The alpha of 0.6 is the full darkness the fade works towards; the fade test expects 0.3
        // halfway.
        tint->SetColor("_TintColor", Color(0, 0, 0, 0.6f));
        darken->AddComponent<MeshRenderer>()->SetSharedMaterial(tint);
        w->darkenBkg = darken;
        w->icon = Child(go, "Icon");
        w->icon->AddComponent<MeshRenderer>();
        w->buttonYes = Child(go, "ButtonYes");
        w->buttonNo = Child(go, "ButtonNo");
        w->buttonClose = Child(go, "ButtonClose");
        // Must be assigned before the two calls of Area below, which copy this button into their
        // paging components.
        w->buttonNextLine = Child(go, "ButtonNext");
        w->dialogText = Area(go, "Text");
        w->dialogTextFullWidth = Area(go, "TextFullWidth");
        GameObject* name = Child(go, "Name");
        w->characterName = name->AddComponent<TextMesh>();
        name->AddComponent<MUI_setup_LineBreak>();
        go->SetActive(false);  // closed, as the scene has it
        // The sea HUD's window, which the HUD switch looks at.
        ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
        ui->windowQuest = w;
    }
    void TearDown() override {
        Reset();
        // The time scale is global and the fade changes it, so a test that ends early could
        // otherwise leave game time slowed or stopped for the next one.
        Time::SetTimeScale(1);
        PlayerFixture::TearDown();
    }
    static void Reset() {
        Mission_UI::ResetForTests();
        IngameUI::ResetForTests();
        TreasureIsland::ResetForTests();
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // A text area of two lines a page, whose next button is the window's.
    TextMesh* Area(GameObject* parent, const std::string& name) {
        GameObject* go = Child(parent, name);
        auto* t = go->AddComponent<TextMesh>();
        go->AddComponent<MUI_setup_LineBreak>()->wantedWidth = 1000;
        auto* pages = go->AddComponent<MUI_multipage_text>();
        pages->maxLines = 2;
        pages->buttonNext = w->buttonNextLine;
        return t;
    }
    // At 60 frames a second, 30 frames are half of the fade's second, and 62 frames are just past
    // its end.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    // The answer buttons and the next button on show, in that order.
    Strings Buttons() const {
        Strings shown;
        for (GameObject* b : {w->buttonYes.get(), w->buttonNo.get(), w->buttonClose.get(), w->buttonNextLine.get()})
            if (b->activeSelf()) shown.push_back(b->name());
        return shown;
    }
    bool Open() const { return w->gameObject()->activeSelf(); }
    // Both halves matter: the wide area must be on and the narrow one, used beside a portrait,
    // off.
    bool FullWidth() const {
        return w->dialogTextFullWidth->gameObject()->activeSelf() && !w->dialogText->gameObject()->activeSelf();
    }
    float Alpha() const { return darken->GetComponent<MeshRenderer>()->material()->GetColor("_TintColor").a; }

    GameObject* hud = nullptr;
    GameObject* darken = nullptr;
    Window_Quest* w = nullptr;
    Mission_UI* ui = nullptr;
};

// Text before the first speaker line becomes a part tagged null, unless it is blank. A line
// starting with # opens a new part; its tag is trimmed but keeps its capitals. Empty lines are
// dropped at the start of a part and kept inside it, and a speaker directly followed by another
// keeps an empty text, so tags and texts stay paired by index.
TEST_F(Window_QuestTest, TextsSplitIntoSpeakerParts) {
    struct Case {
        const char* name;
        const char* text;
        Strings tags, texts;
        const char* whole;  // shown full width when there are no parts
    } cases[] = {
        {"a plain line, a speaker, a plain line", "Land ahead.\n#Bosun\nAye, captain.", {"null", "Bosun"},
         {"Land ahead.", "Aye, captain."}, ""},
        {"null in any capitals", "#NuLL\nA voice.", {"NuLL"}, {"A voice."}, ""},
        {"empty lines after and inside a part", "#Bosun\n\nOne.\n\nTwo.", {"Bosun"}, {"One.\n\nTwo."}, ""},
        {"a blank prefix makes no part, tags are trimmed", "  \n# Bosun \n#Varnholt\nHi.", {"Bosun", "Varnholt"},
         {"", "Hi."}, ""},
        {"no speaker line, CR LF and trailing newlines", "First.\r\nSecond.\n\n\n", {}, {}, "First.\nSecond."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->ShowText(c.text, false, false, {});
        EXPECT_EQ(w->characterTags, c.tags);
        EXPECT_EQ(w->characterTexts, c.texts);
        // The index is -1 when the text has no parts and is shown whole, otherwise it starts at
        // the first part.
        EXPECT_EQ(w->currCharacterIndex, c.tags.empty() ? -1 : 0);
        if (c.tags.empty()) {
            EXPECT_TRUE(FullWidth());
            EXPECT_EQ(w->dialogTextFullWidth->text(), c.whole);
        }
        w->OnClose();
    }
}

TEST_F(Window_QuestTest, APlainTextShowsWholeAndTheCloseAnswersTrue) {
    Strings answers;
    // Neither flag is set: no question, so there is a single close button, and no fade, so opening
    // and closing take effect within the calls.
    w->ShowText("Fair winds.", false, false, [&](bool a) { answers.push_back(a ? "true" : "false"); });
    EXPECT_TRUE(Open());
    EXPECT_FALSE(hud->activeSelf()) << "the dialogue takes the place of the HUD";
    EXPECT_TRUE(FullWidth());
    EXPECT_FALSE(w->icon->activeSelf());
    EXPECT_FALSE(w->characterName->gameObject()->activeSelf());
    EXPECT_EQ(Buttons(), (Strings{"ButtonClose"}));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "without the fade game time runs on";
    w->OnClose();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(answers, (Strings{"true"}));
    w->OnClose();  // the answer comes once per text
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Window_QuestTest, TheNextButtonPagesEachSpeakerThenMovesOnAndOnlyThenAsks) {
    Strings answers;
    // The prologue has three lines, two a page: the next button pages it first.
    w->ShowText("One.\nTwo.\nThree.\n#Bosun\nAye.", true, false,
                [&](bool a) { answers.push_back(a ? "yes" : "no"); });
    EXPECT_TRUE(FullWidth()) << "the unnamed first part has no portrait";
    EXPECT_FALSE(w->characterName->gameObject()->activeSelf());
    EXPECT_EQ(w->dialogTextFullWidth->text(), "One.\nTwo.");
    EXPECT_EQ(Buttons(), (Strings{"ButtonNext"})) << "no answer while the next button shows";
    // This flag tells what the next button will do: false turns a page of the same speaker, true
    // goes on to the next part.
    EXPECT_FALSE(w->showNextTextCharacter) << "the part's own pages come first";

    w->Next();
    EXPECT_EQ(w->dialogTextFullWidth->text(), "Three.");
    EXPECT_EQ(Buttons(), (Strings{"ButtonNext"})) << "the last page leads on to the next speaker";
    EXPECT_TRUE(w->showNextTextCharacter);
    EXPECT_EQ(w->currCharacterIndex, 0);

    w->Next();
    EXPECT_EQ(w->currCharacterIndex, 1);
    EXPECT_TRUE(w->icon->activeSelf());
    EXPECT_EQ(w->icon->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "Bosun");
    EXPECT_TRUE(w->dialogText->gameObject()->activeSelf());
    EXPECT_FALSE(w->dialogTextFullWidth->gameObject()->activeSelf());
    EXPECT_EQ(w->dialogText->text(), "Aye.");
    EXPECT_TRUE(w->characterName->gameObject()->activeSelf());
    EXPECT_EQ(w->characterName->text(), Trl::Get("tCharacterName_Bosun"));
    EXPECT_EQ(Buttons(), (Strings{"ButtonYes", "ButtonNo"}));

    // No reaches the callback as false, where the close button of a plain text gives true.
    w->OnNo();
    EXPECT_EQ(answers, (Strings{"no"}));
}

TEST_F(Window_QuestTest, ACaptainSpeaksWithPortraitAndNameAndAnUnknownSpeakerWithNeither) {
    // This overload takes the speaker as a value instead of a # line, and ends in the same single
    // part tagged Bosun.
    w->ShowText(eCaptain::Bosun, "Sails ho!", false, false, {});
    EXPECT_EQ(w->characterTags, (Strings{"Bosun"}));
    EXPECT_TRUE(w->icon->activeSelf());
    EXPECT_EQ(w->characterName->text(), Trl::Get("tCharacterName_Bosun"));
    w->OnClose();

    // The capture starts only now, so the zero below speaks for the unknown speaker alone. Nobody
    // is a valid plain name that merely has no material or translation, which is why it falls back
    // silently.
    LogCapture log;
    w->ShowText("#Nobody\nWho goes there?", false, false, {});
    EXPECT_FALSE(w->icon->activeSelf()) << "no portrait material";
    EXPECT_TRUE(FullWidth());
    EXPECT_FALSE(w->characterName->gameObject()->activeSelf()) << "no name translation";
    EXPECT_EQ(log.count(), 0u) << "nothing is reported at show time";
}

// The tag picks the portrait's material by name, so tags with slashes, a backslash, a colon or
// just dots must not be used for a lookup. Unlike an unknown plain name, each of them is logged as
// an error, exactly once.
TEST_F(Window_QuestTest, ASpeakerTagThatIsNoPlainNameGetsNoPortraitAndIsLogged) {
    // A downloaded translation could name any resource through its tag.
    for (const char* tag : {"../Captains/Bosun", "Sub/Bosun", "..", "C:Bosun", "\\Bosun"}) {
        // A new capture for each tag, so that the count of one does not carry over from the tag
        // before.
        LogCapture log;
        w->ShowText("#" + std::string(tag) + "\nAhoy.", false, false, {});
        EXPECT_FALSE(w->icon->activeSelf()) << tag;
        EXPECT_EQ(log.errors.size(), 1u) << tag;
        w->OnClose();
    }
}

TEST_F(Window_QuestTest, TheFadeStopsGameTimeWhileOpenAndRestoresItBeforeTheAnswer) {
    // Starts from 0.5 rather than 1, so that restoring the earlier scale can be told apart from
    // setting it to the normal one.
    Time::SetTimeScale(0.5f);
    Strings answers;
    w->ShowText("Storm ahead.", false, true, [&](bool a) { answers.push_back(a ? "true" : "false"); });
    EXPECT_TRUE(w->IsFadingInOutPause());
    EXPECT_TRUE(hud->activeSelf()) << "the HUD stays as it is";
    Frames(30);  // half of the second of real time
    EXPECT_TRUE(w->isFadingInOut);
    // Halfway, the scale has gone from 0.5 to 0.25. One frame moves it by less than 0.01, so the
    // tolerance allows for being a frame or two off.
    EXPECT_NEAR(Time::timeScale(), 0.25f, 0.02f);
    EXPECT_NEAR(Alpha(), 0.3f, 0.02f);
    EXPECT_FALSE(w->buttonClose->activeSelf()) << "the window's parts wait for the end of the fade";
    {
        // Opened just around this call, so that the one warning can only come from the text shown
        // during the fade.
        LogCapture log;
        w->ShowText("Dropped.", false, false, [&](bool) { answers.push_back("dropped"); });
        EXPECT_EQ(log.warnings.size(), 1u) << "the dropped text and its answer are logged";
    }
    w->OnClose();  // ignored while fading
    // With the 30 frames before, 62 in all. The fade must count real time: measured in game time,
    // it would slow itself down as the scale falls to zero.
    Frames(32);
    EXPECT_FALSE(w->isFadingInOut);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "game time stands still while the text shows";
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
    // The scale to return to is kept while the text shows, as the current one is now 0.
    EXPECT_EQ(w->GetPrevTimeScale(), 0.5f);
    EXPECT_EQ(w->dialogTextFullWidth->text(), "Storm ahead.");
    EXPECT_EQ(Buttons(), (Strings{"ButtonClose"}));

    // Closing runs the fade backwards: after 30 frames the scale is again 0.25 and the window is
    // still open. The window closes and the callback runs only when the fade has ended.
    w->OnClose();
    Frames(30);
    EXPECT_TRUE(Open());
    EXPECT_NEAR(Time::timeScale(), 0.25f, 0.02f);
    EXPECT_TRUE(answers.empty()) << "the answer waits for the end of the fade";
    Frames(32);
    EXPECT_FALSE(Open());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(answers, (Strings{"true"}));
}

TEST_F(Window_QuestTest, NoFadeWithoutADarkeningLayerOrOnTheTreasureIsland) {
    w->darkenBkg = nullptr;
    // The fade is asked for but dropped, and the window then behaves as without one, hiding the
    // HUD while it is open.
    w->ShowText("No layer.", false, true, {});
    EXPECT_FALSE(w->IsFadingInOutPause());
    EXPECT_FALSE(w->fadeInOutPause);
    EXPECT_FALSE(hud->activeSelf());
    w->OnClose();
    EXPECT_TRUE(hud->activeSelf());

    // With the layer back in place, the island is the only reason left for showing the text
    // without a fade.
    w->darkenBkg = darken;
    GameObject::Create("TreasureIsland")->AddComponent<TreasureIsland>();
    // Off beforehand, because an ordinary close would switch it on; staying off after OnClose
    // shows that the window left it alone.
    hud->SetActive(false);  // that scene's HUD is its own business
    w->ShowText("On the island.", false, true, {});
    EXPECT_FALSE(w->fadeInOutPause);
    EXPECT_FALSE(darken->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    w->OnClose();
    EXPECT_FALSE(hud->activeSelf()) << "the HUD is neither hidden nor shown there";
}

TEST_F(Window_QuestTest, ATextOverAnUnansweredOneKeepsOnlyTheNewAnswerAndSaysSo) {
    Strings answers;
    w->ShowText("First.", true, false, [&](bool) { answers.push_back("first"); });
    // Started after the first text, so the single warning belongs to the second one, which
    // replaces a callback that was still waiting.
    LogCapture log;
    w->ShowText("Second.", true, false, [&](bool a) { answers.push_back(a ? "second yes" : "second no"); });
    EXPECT_EQ(log.warnings.size(), 1u);
    w->OnYes();
    // The first callback is not run at all, not even with a default answer: the list holds just
    // the entry of the second.
    EXPECT_EQ(answers, (Strings{"second yes"}));
}

}  // namespace
