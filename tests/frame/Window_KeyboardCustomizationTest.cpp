// The rebinding screen, built from the game's own screen template: its lines, the
// double-click that captures a key, binding with conflicts, the back key while capturing,
// reset, and what is stored when it closes.
#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_click_CallFunction_Int.h"

namespace {
using S = KbdShortcut;

// Plays the rebinding screen the way a player does and checks what it shows, binds and stores.
// Open instantiates the template and runs a frame, ClickTwice sends clicks to the lines, and a key
// pressed through InputInjector is taken in the next frame. The results are read from the line
// texts, KeyboardShortcuts, MUI_Input::backKeyCode and the stored preference. The helpers share
// the screen pointer, so Open must succeed before LineText, window or ClickTwice is used.
class RebindingTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        Engine::Get().LoadSceneNow("mainmenu");
        Templates::Clear();
    }
    void TearDown() override {
        Templates::Clear();
        BootTest::TearDown();
    }
    // The screen, opened as the settings screen or the keyboard-help shortcut opens it.
    Window_KeyboardCustomization* Open() {
        GameObject* original = Templates::Get("Screens/KeyboardCustomization");
        // A missing template gives a null window, which each test asserts on before it touches the
        // screen.
        if (!original) return nullptr;
        screen = Object::Instantiate(*original);
        Frames(1, stepSeconds);
        return screen->GetComponent<Window_KeyboardCustomization>();
    }
    std::string LineText(int i) const {
        return window()->shortcutLines[i]->GetComponent<TextMesh>()->text();
    }
    Window_KeyboardCustomization* window() const {
        return screen->GetComponent<Window_KeyboardCustomization>();
    }
    // Two clicks `gap` seconds of game time apart (a multiple of stepSeconds), the first on line
    // a, the second on b. Frames of stepSeconds keep the clock exact.
    void ClickTwice(int a, int b, float gap = 0.25f) {
        window()->shortcutLines[a]->SendMessage("Click");
        // The cast cuts off any remainder: 0.25 / 0.125 gives 2 frames, while a gap of 0.3 would
        // also give 2 and pass only 0.25 s.
        Frames(static_cast<int>(gap / stepSeconds), stepSeconds);
        window()->shortcutLines[b]->SendMessage("Click");
    }
    static constexpr float stepSeconds = 0.125f;
    // parse throws on text that is not JSON, so call this only after something has been stored.
    static nlohmann::json Stored() { return nlohmann::json::parse(Prefs::GetString("shortcuts")); }
    GameObject* screen = nullptr;
};

TEST_F(RebindingTest, OneLinePerRebindableShortcut) {
    Window_KeyboardCustomization* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shortcutLines.size(), 38u);
    const float y0 = w->firstLine->transform()->position().y;
    // The two sample lines set the spacing. Pitch is negative because the list runs downwards, and
    // line i sits i pitches from the first, so the last of the 38 is 37 pitches away.
    const float pitch = w->nextLine->transform()->position().y - y0;
    EXPECT_LT(pitch, 0);
    EXPECT_NEAR(w->shortcutLines[37]->transform()->position().y, y0 + 37 * pitch, 1e-4);
    EXPECT_FALSE(w->firstLine->activeSelf());
    EXPECT_FALSE(w->nextLine->activeSelf());
    EXPECT_EQ(LineText(0), "Escape  -  Back / close");
    EXPECT_EQ(LineText(16), "Space  -  Fire");
    EXPECT_EQ(LineText(19), "1  -  Explosive shells");
    EXPECT_TRUE(w->buttonCloseToSettings->activeSelf()) << "opened from the settings";
    EXPECT_FALSE(w->buttonCloseToIngame->activeSelf());
    // Every line's click widget carries its index.
    EXPECT_EQ(w->shortcutLines[25]->GetComponent<MUI_click_CallFunction_Int>()->param, 25);
}

TEST_F(RebindingTest, DoubleClickCapturesTheNextKeyAndUnbindsTheOtherLine) {
    Window_KeyboardCustomization* w = Open();
    ASSERT_NE(w, nullptr);
    ClickTwice(16, 16);
    EXPECT_EQ(w->selectedIndex, 16);
    EXPECT_EQ(LineText(16), "Press a key...  -  Fire");
    // With no back key, Escape reaches the capture instead of closing the screen.
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::None) << "Escape can be bound while capturing";

    InputInjector::KeyDown(KeyCode::W);
    Frames(1, stepSeconds);
    EXPECT_EQ(w->selectedIndex, -1);
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Fire), KeyCode::W);
    EXPECT_EQ(LineText(16), "W  -  Fire");
    EXPECT_EQ(LineText(11), "None  -  Raise sails") << "SailsUp had W";
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);
    EXPECT_FALSE(Prefs::HasKey("shortcuts")) << "stored when the screen closes";

    // Hiding the screen is what writes the bindings, so the stored text can be read only after
    // this.
    screen->SetActive(false);
    nlohmann::json doc = Stored();
    // An unbound shortcut is stored as 0, and a bound one as its key's number, here 119 for W. The
    // unchanged shortcuts are written too, which makes 38 entries.
    EXPECT_EQ(doc["shortcuts"]["SailsUp"], 0);
    EXPECT_EQ(doc["shortcuts"]["Fire"], 119);
    EXPECT_EQ(doc["shortcuts"].size(), 38u);
}

// Two clicks less than half a second apart start the capture, on the line of the first click. The
// gaps are whole frames: 0.375 s is 3, 0.5 s is 4 and 0.75 s is 6, so the boundary case hits the
// limit exactly.
TEST_F(RebindingTest, ClickTiming) {
    struct Case {
        const char* name;
        int first, second;
        float gap;
        int selected, waiting;
    } cases[] = {
        {"second click on another line selects the first", 3, 5, 0.375f, 3, -1},
        {"too slow: the second click waits for its own second", 3, 5, 0.75f, -1, 5},
        {"exactly half a second: nothing waits", 3, 5, 0.5f, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's screen, so that each case starts with no click waiting.
        if (screen) Object::DestroyImmediate(screen);
        Window_KeyboardCustomization* w = Open();
        ASSERT_NE(w, nullptr);
        ClickTwice(c.first, c.second, c.gap);
        EXPECT_EQ(w->selectedIndex, c.selected);
        EXPECT_EQ(w->firstClickIndex, c.waiting);
    }
    // A click while capturing cancels; an index outside the lines is ignored.
    window()->selectedIndex = -1;
    // The last case left no click waiting, so these two form a pair of their own.
    ClickTwice(7, 7);
    ASSERT_EQ(window()->selectedIndex, 7);
    window()->OnClickShortcut(99);
    EXPECT_EQ(window()->selectedIndex, 7);
    window()->OnClickShortcut(2);
    EXPECT_EQ(window()->selectedIndex, -1);
    // Cancelling keeps the old binding and gives the back key its Escape again.
    EXPECT_EQ(LineText(7), "P  -  Pause");
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);
}

TEST_F(RebindingTest, WhichKeyIsTaken) {
    struct Case {
        const char* name;
        int line;
        std::vector<KeyCode> pressed;
        KeyCode bound;
    } cases[] = {
        {"two keys in one frame: the lower code", 9, {KeyCode::X, KeyCode::C}, KeyCode::C},
        {"Escape binds like any key", 7, {KeyCode::Escape}, KeyCode::Escape},
        {"the left mouse button is skipped", 9, {KeyCode::Mouse0, KeyCode::Mouse1}, KeyCode::Mouse1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bindings are static and outlive a screen, so a key bound in one case would change the
        // next without this reset.
        ResetStatics();
        InputInjector::Reset();
        Engine::Get().LoadSceneNow("mainmenu");
        Window_KeyboardCustomization* w = Open();
        ASSERT_NE(w, nullptr);
        ClickTwice(c.line, c.line);
        // All keys go down before the frame runs, so the screen sees them together. X is pressed
        // first, yet C wins by its lower code.
        for (KeyCode k : c.pressed) InputInjector::KeyDown(k);
        Frames(1, stepSeconds);
        // The line's index is also the index into the list of custom shortcuts.
        const KbdShortcut shortcut = KeyboardShortcuts::GetCustomShortcutKeys()[c.line]->shortcut;
        EXPECT_EQ(KeyboardShortcuts::GetKeyCode(shortcut), c.bound);
        // Releases the keys and lets a frame see it, so that none is still held when the next case
        // begins.
        for (KeyCode k : c.pressed) InputInjector::KeyUp(k);
        Frames(1, stepSeconds);
    }
}

TEST_F(RebindingTest, EscapeTakenFromBackMovesTheBackKey) {
    Window_KeyboardCustomization* w = Open();
    ASSERT_NE(w, nullptr);
    ClickTwice(7, 7);
    InputInjector::KeyDown(KeyCode::Escape);
    Frames(1, stepSeconds);
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Pause), KeyCode::Escape);
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::None);
    // The end of a capture sets the back key to whatever Back is bound to. Back has just lost
    // Escape to Pause, so the key stays None even though the capture is over.
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::None);
    EXPECT_EQ(LineText(0), "None  -  Back / close");
}

TEST_F(RebindingTest, ResetAndClosing) {
    Window_KeyboardCustomization* w = Open();
    ASSERT_NE(w, nullptr);
    screen->SetActive(false);
    EXPECT_FALSE(Prefs::HasKey("shortcuts")) << "no change, nothing written";

    // Stores a changed binding first, so that the reset has to undo a saved change.
    KeyboardShortcuts::SetCustomShortcutKey(S::Fire, KeyCode::F);
    KeyboardShortcuts::SaveCustomChanges();
    // Must come before the screen is shown, since showing it picks the close button that matches
    // how it was opened.
    Window_KeyboardCustomization::OnOpeningFromShortcut();
    screen->SetActive(true);
    EXPECT_TRUE(w->buttonCloseToIngame->activeSelf());
    EXPECT_FALSE(w->buttonCloseToSettings->activeSelf());
    GameObject::Find("KeyboardCustomization(Clone)/Reset")->SendMessage("Click");
    EXPECT_EQ(LineText(16), "Space  -  Fire");
    // Fire had taken F from this shortcut, so the reset has to restore both lines.
    EXPECT_EQ(LineText(10), "F  -  Zoom on and off");
    GameObject::Find("KeyboardCustomization(Clone)/CloseToIngame")->SendMessage("Click");
    Frames(1, stepSeconds);
    EXPECT_FALSE(screen->activeSelf());
    // Closing clears the mark, or the next opening from the settings would show the wrong close
    // button.
    EXPECT_FALSE(Window_KeyboardCustomization::openingFromShortcut);
    nlohmann::json doc = Stored();
    // The defaults, 32 for Space and 102 for F, have replaced the binding saved above.
    EXPECT_EQ(doc["shortcuts"]["Fire"], 32);
    EXPECT_EQ(doc["shortcuts"]["ZoomOnOff"], 102);
    EXPECT_EQ(doc["shortcuts"].size(), 38u);
}

}  // namespace
