// Windows opened over the sea in a 1280x720 window. The keyboard help opened by its key
// (F1, kept as screenshots/shortcuts.png): the sea HUD gives way to it, its title, its
// shortcut lines one under another inside its panel and its two buttons are drawn, and the
// back key (Escape) closes it and brings the HUD back. A captain's words in the dialogue
// window (dialogue.png): the speaker's portrait is a picture, not a plain square. The
// tutorial's first step in a new campaign (tutorial_sails.png): its text beside the sail
// slider, legible on its plate, gone once the step is done; and the compass hint below the
// compass, shown for its first seconds at sea and counted. The match's warning line, the
// exit warning panel and the finish window's rematch controls with the ticked ready switch
// (match_rules.png): each text drawn inside its panel.
#include "WindowTestKit.h"
#include "frame/Trl.h"
#include "frame/Window_KeyboardCustomization.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "ui/TooltipShowCompass.h"
#include "quests/Tutorial.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/render/TextMesh.h"
#include "state/eCaptain.h"
#include "ui/game/IngameUI.h"

namespace {

using namespace windowkit;

// A hint plate's colour, by its lower-left corner.
Color PlateColour(const Image& img, const ScreenBox& plate) { return img.At(int(plate.x0) + 3, int(plate.y0) + 3); }

// The share of the pixels in a text's box that stand out from its plate: its letters.
float InkShare(const Image& img, const ScreenBox& words, const Color& plate) {
    int ink = 0, all = 0;
    for (int y = int(words.y0); y < int(words.y1); ++y)
        for (int x = int(words.x0); x < int(words.x1); ++x, ++all) ink += Distance(img.At(x, y), plate) > 0.3f;
    return all ? float(ink) / float(all) : 0;
}

TEST_F(WindowTest, TheKeyboardHelpListsItsShortcutsInsideItsPanelAndEscapeClosesIt) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("sea", 1280, 720,
                                   "waitfor Scene loaded: sea 900\nwait 5s\nkey F1\n"
                                   "waitfor Window test: help seen 100000\nkey Escape\nwait 10\nquit\n"));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    GameObject* help = nullptr;
    ASSERT_TRUE(RunUntil(driver, [&] {
        help = GameObject::Find("MUI_Camera/KeyboardHelp");
        return help && help->activeInHierarchy();
    }, 900)) << "F1 opens the help";
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 10, "shortcuts.png", img));
    EXPECT_FALSE(IngameUI::IsVisible()) << "the HUD gives way";

    const ScreenBox frame = OnScreen(Child(help, "Frame")->GetComponent<Renderer>()->bounds());
    const auto* window = help->GetComponent<Window_KeyboardCustomization>();
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->shortcutLines.size(), 30u);
    // Each line below the one before it, all of them inside the panel, none over another.
    float above = frame.y1;
    for (const Ref<GameObject>& line : window->shortcutLines) {
        const ScreenBox r = OnScreen(line->GetComponent<TextMesh>()->bounds());
        SCOPED_TRACE(line->GetComponent<TextMesh>()->text());
        EXPECT_LE(r.y1, above + 0.5f) << "below the line before";
        above = r.y1;
    }
    ExpectTextsLaidOut(img, help, frame);
    // The title and the two buttons' plates are drawn on the panel.
    EXPECT_EQ(Text(help, "Title"), Trl::Get("tKeyboardTitle"));
    const Color panel = img.At(int(frame.x1) - 6, int((frame.y0 + frame.y1) / 2));
    for (const char* button : {"Reset/Frame", "CloseToIngame/Frame"}) {
        SCOPED_TRACE(button);
        GameObject* plate = Child(help, button);
        ASSERT_NE(plate, nullptr);
        ASSERT_TRUE(plate->activeInHierarchy());
        const ScreenBox r = OnScreen(plate->GetComponent<Renderer>()->bounds());
        EXPECT_TRUE(r.Inside(frame));
        EXPECT_GT(Distance(img.At(int(r.x0) + 4, int(r.y0) + 4), panel), 0.15f) << "the button's plate";
    }

    Log::Info("Window test: help seen");
    ASSERT_TRUE(RunUntil(driver, [&] { return !help->activeInHierarchy(); }, 120)) << "Escape closes the help";
    ASSERT_TRUE(RunUntil(driver, [] { return IngameUI::IsVisible(); }, 10)) << "the HUD comes back";
    ASSERT_FALSE(RunUntil(driver, [] { return false; }, 120)) << "the script quits";
    EXPECT_EQ(driver.Finish(), 0);
}

TEST_F(WindowTest, TheRaiseTheSailsStepShowsItsTextBesideTheSailSlider) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("sea", 1280, 720));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    ASSERT_TRUE(RunUntil(driver, [] { return Tutorial::GetStep() == eTutorialStep::raiseSails; }, 1500))
        << "the new campaign's quest line asks to raise the sails";
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 60, "tutorial_sails.png", img));
    GameObject* hint = GameObject::Find("MUI_Camera/HUD/SailUI/SailsHint");
    ASSERT_NE(hint, nullptr);
    auto* text = Child(hint, "Text")->GetComponent<TextMesh>();
    auto* plate = Child(hint, "Plate")->GetComponent<Renderer>();
    ASSERT_TRUE(text && plate);
    EXPECT_EQ(text->text(), Trl::Get("tTut_RaiseSails"));
    ASSERT_TRUE(text->GetComponent<Renderer>()->enabled() && plate->enabled());
    const ScreenBox words = OnScreen(text->GetComponent<Renderer>()->bounds());
    const ScreenBox box = OnScreen(plate->bounds());
    EXPECT_TRUE(words.Inside(box)) << "the text stays on its plate";
    EXPECT_TRUE(box.Inside(ScreenBox{0, 0, 1280, 720})) << "the plate stays in the window";
    const ScreenBox slider = OnScreen(GameObject::Find("MUI_Camera/HUD/SailUI/SailSlider/Track")->GetComponent<Renderer>()->bounds());
    EXPECT_GT(box.x0, slider.x1) << "the plate leaves the slider free";
    const Color ground = PlateColour(img, box);
    EXPECT_GT(InkShare(img, words, ground), 0.05f) << "the letters are drawn and stand out";
    EXPECT_LT(Distance(ground, plate->sharedMaterial()->GetColor("_Color")), 0.2f) << "the plate is in front";

    Tutorial::Solve();
    ASSERT_TRUE(driver.Frame());
    EXPECT_FALSE(text->GetComponent<Renderer>()->enabled()) << "the step done, its text goes";
    EXPECT_EQ(driver.Finish(), 0);
}

TEST_F(WindowTest, TheCompassHintShowsBelowTheCompassOnlyForItsFirstSeconds) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("sea", 1280, 720));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    GameObject* hint = GameObject::Find("MUI_Camera/HUD/CompassHint");
    ASSERT_NE(hint, nullptr) << "the hint shows on the first occasion";
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 60, "compass_hint.png", img));
    ASSERT_TRUE(hint->activeInHierarchy());
    EXPECT_EQ(Text(hint, "Text"), Trl::Get("tTooltipCompass"));
    const ScreenBox box = OnScreen(Child(hint, "Plate")->GetComponent<Renderer>()->bounds());
    const ScreenBox words = OnScreen(Child(hint, "Text")->GetComponent<Renderer>()->bounds());
    const ScreenBox compass = OnScreen(GameObject::Find("MUI_Camera/HUD/Compass")->GetComponent<Renderer>()->bounds());
    EXPECT_TRUE(words.Inside(box)) << "the text stays on its plate";
    EXPECT_TRUE(box.Inside(ScreenBox{0, 0, 1280, 720})) << "the plate stays in the window";
    EXPECT_LT(box.y1, compass.y0) << "below the compass";
    EXPECT_GT(InkShare(img, words, PlateColour(img, box)), 0.05f) << "the letters are drawn and stand out";
    // Gone after its six seconds, counted once.
    ASSERT_TRUE(RunUntil(driver, [&] { return !hint->activeInHierarchy(); }, 600));
    EXPECT_EQ(TooltipShowCompass::GetShowCount(), 1);
    EXPECT_EQ(driver.Finish(), 0);
}

TEST_F(WindowTest, TheDialogueShowsItsSpeakersPortrait) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("sea", 1280, 720));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    ASSERT_NE(Mission_UI::Instance(), nullptr);
    Window_Quest* window = Mission_UI::Instance()->windowQuest.get();
    ASSERT_NE(window, nullptr);
    // Past the scene's fade-in, which darkens the whole window.
    for (int i = 0; i < 240; ++i) ASSERT_TRUE(driver.Frame());
    window->ShowText(eCaptain::Bosun, "Land ho!", false, false, nullptr);
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "dialogue.png", img));
    GameObject* icon = window->icon.get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->activeInHierarchy());
    const ScreenBox r = OnScreen(icon->GetComponent<Renderer>()->bounds());
    // A portrait has shapes (a face, a hat, a coat over its background): many colours, and
    // pixels far apart in brightness, where a plain square has one colour.
    std::vector<Color> seen;
    float lo = 1, hi = 0;
    for (int y = int(r.y0) + 2; y < int(r.y1) - 2; y += 3)
        for (int x = int(r.x0) + 2; x < int(r.x1) - 2; x += 3) {
            const Color c = img.At(x, y);
            lo = std::min(lo, (c.r + c.g + c.b) / 3);
            hi = std::max(hi, (c.r + c.g + c.b) / 3);
            if (std::none_of(seen.begin(), seen.end(), [&](const Color& s) { return Distance(s, c) < 0.1f; }))
                seen.push_back(c);
        }
    EXPECT_GT(hi - lo, 0.35f);
    EXPECT_GE(seen.size(), 4u);
    const ScreenBox frame = OnScreen(Child(window->gameObject(), "Frame")->GetComponent<Renderer>()->bounds());
    ExpectTextsLaidOut(img, window->gameObject(), frame, 1);
    EXPECT_EQ(driver.Finish(), 0);
}

TEST_F(WindowTest, TheMatchWarningsAndTheRematchControlsAreDrawnInsideTheirPanels) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("sea", 1280, 720));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    for (int i = 0; i < 240; ++i) ASSERT_TRUE(driver.Frame());
    Mission_UI* ui = Mission_UI::Instance();
    ASSERT_NE(ui, nullptr);
    // What a match shows: the warning line, the finish window with its rematch controls
    // (the shop, the ready switch ticked, the close button), and the exit warning.
    Mission_UI::ShowMultiplayerWarningMessage(Trl::GetFormat("tNetPlayerOutsideAllowedArea", std::string("97")));
    GameObject* finish = ui->MultiplayerFinishMissionWindow.get();
    ASSERT_NE(finish, nullptr);
    finish->SetActive(true);
    for (const char* shown : {"ButtonClose2", "ButtonShop", "ButtonRevengeReady"}) Child(finish, shown)->SetActive(true);
    Child(finish, "ButtonClose")->SetActive(false);
    auto* tick = Child(finish, "ButtonRevengeReady")->GetComponentInChildren<CloudSave_Checkbox>(true);
    ASSERT_NE(tick, nullptr);
    tick->SetIsChecked(true);
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "match_rules.png", img));
    const ScreenBox frame = OnScreen(Child(finish, "Frame")->GetComponent<Renderer>()->bounds());
    ExpectTextsLaidOut(img, Child(finish, "ButtonRevengeReady"), frame, 0);
    GameObject* warning = ui->MultiplayerWarningWindow.get();
    ASSERT_NE(warning, nullptr);
    ExpectTextsLaidOut(img, warning, OnScreen(Child(warning, "Bkg")->GetComponent<Renderer>()->bounds()), 0);
    finish->SetActive(false);

    ShipControl* controls = ShipControl::instance.get();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->exitWarning);
    controls->exitWarning->SetActive(true);
    controls->exitWarningText->SetText(Trl::Get("tExitWarningMultiWithPenalty") + "\n" +
                                       Trl::Get("tExitWarningMulti2FairnessRating"));
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "exit_warning.png", img));
    ExpectTextsLaidOut(img, controls->exitWarning.get(),
                       OnScreen(Child(controls->exitWarning.get(), "Bkg")->GetComponent<Renderer>()->bounds()), 2);
    EXPECT_EQ(driver.Finish(), 0);
}

}  // namespace
