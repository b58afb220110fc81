// The text field's editing and display: the cursor moved by the arrows (repeating while
// held), Home, End and Delete, the clipboard pasted with Insert, a text wider than the field
// scrolled so that the cursor stays in view, the blinking cursor object of a selected
// field, a click placing the cursor, Tab to the next active field of the form, and the
// system touch keyboard and the game's own keyboard on a touch device.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "frame/Platform.h"
#include "platform/core/Templates.h"
#include "platform/input/Clipboard.h"
#include "platform/input/InputInjector.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/io/Resources.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_ScreenKeyboard.h"
#include "ui/MUI_Show_ScreenKeyboard.h"
#include "ui/MUI_setup_TextArea.h"

namespace {

class InputTextTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        MUI_InputText::ResetForTests();
        form = GameObject::Create("Form");
    }
    void TearDown() override {
        Resources::SetRoot("");
        WidgetTest::TearDown();
    }
    // A field of the form (its own row object, so the form is its grandparent), `width`
    // world units wide, initialised by its first frame.
    MUI_InputText* Field(const std::string& name, float width = 50) {
        GameObject* row = GameObject::Create(name + "Row");
        row->transform()->SetParent(form->transform(), false);
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(row->transform(), false);
        auto* field = go->AddComponent<MUI_InputText>();
        field->textMesh = go->AddComponent<TextMesh>();
        go->AddComponent<MUI_setup_TextArea>()->W = width;
        field->Awake();
        return field;
    }
    static void Type(const std::string& text) {
        InputInjector::Type(text);
        Frame();
    }
    static void Press(KeyCode key) {
        InputInjector::PressKey(key);
        Frame();
    }
    static std::string Shown(MUI_InputText* f) { return f->textMesh->text(); }
    GameObject* form = nullptr;
};

TEST_F(InputTextTest, TheCursorMovesByArrowsHomeEndAndDeleteAndInsertPastesTheClipboard) {
    MUI_InputText* f = Field("Name");
    Frame();
    f->SetKeyboardInputActive(true);
    Type("abcd");
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    Type("X");
    EXPECT_EQ(f->GetText(), "abXcd");
    Press(KeyCode::Home);
    Type("0");
    Press(KeyCode::Delete);
    EXPECT_EQ(f->GetText(), "0bXcd");
    Press(KeyCode::End);
    Press(KeyCode::Delete);
    EXPECT_EQ(f->GetText(), "0bXcd") << "nothing after the cursor";
    Press(KeyCode::RightArrow);
    Type("e");
    EXPECT_EQ(f->GetText(), "0bXcde") << "the right arrow stops at the end";

    // Insert pastes at the cursor; a name field keeps its filter for pasted text too.
    f->nameInput = true;
    Clipboard::SetText("<b>,;ship");
    Press(KeyCode::Home);
    Press(KeyCode::Insert);
    EXPECT_EQ(f->GetText(), "bship0bXcde");

    // A held arrow repeats every 0.15 s of game time.
    Press(KeyCode::End);
    InputInjector::KeyDown(KeyCode::LeftArrow);
    Frame(0.05f);  // the press moves one
    for (int i = 0; i < 4; ++i) Frame(0.1f);  // held 0.4 s: two repeats
    InputInjector::KeyUp(KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(f->textAfterCursor, "cde");
}

TEST_F(InputTextTest, ATextWiderThanTheFieldScrollsToKeepTheCursorInView) {
    MUI_InputText* wide = Field("Wide");
    Frame();
    wide->SetText("MMMMMMMMMM");
    const float letter = wide->textMesh->bounds().extents.x * 2 / 10;
    ASSERT_GT(letter, 0);
    MUI_InputText* f = Field("Narrow", letter * 4.5f);
    Frame();
    f->SetText("MMMMMMMMMM");
    EXPECT_EQ(Shown(f), "MMMM") << "not selected: the start, cut to the field";
    f->SetKeyboardInputActive(true);
    Frame();
    EXPECT_EQ(Shown(f), "MMMM") << "the cursor at the end: the last letters";
    EXPECT_GT(f->firstVisibleTextIndex, 0);
    Press(KeyCode::Home);
    EXPECT_EQ(f->firstVisibleTextIndex, 0);
    f->CloseKeyboard();
    EXPECT_EQ(f->firstVisibleTextIndex, 0);
}

TEST_F(InputTextTest, ASelectedFieldHasABlinkingCursorAndAClickPlacesIt) {
    MUI_InputText* f = Field("Name");
    Frame();
    f->SetText("MMMM");
    f->SetKeyboardInputActive(true);
    ASSERT_TRUE(f->textMeshCursor);
    EXPECT_EQ(f->textMeshCursor->gameObject()->name(), "Cursor");
    EXPECT_EQ(f->textMeshCursor->text(), "|");
    GameObject* cursor = f->textMeshCursor->gameObject();
    Frame();
    const bool shown = cursor->activeSelf();
    for (int i = 0; i < 3; ++i) Frame(0.3f);  // 0.9 s: shown for 0.8 s
    EXPECT_NE(cursor->activeSelf(), shown) << "it blinks";

    // A click a little past the middle of the second letter puts the cursor after it.
    f->SetText("MMMM");
    const float m = f->textMesh->bounds().extents.x * 2 / 4;
    ASSERT_GT(m, 0);
    MUI_Input::hitPointMUI = f->textMesh->transform()->position() + Vector3(m * 1.6f, 0, 0);
    f->Click();
    Frame();
    EXPECT_EQ(f->textBeforeCursor, "MM");
    f->CloseKeyboard();
    EXPECT_FALSE(f->textMeshCursor) << "the cursor goes with the focus";
}

TEST_F(InputTextTest, TabGoesToTheNextActiveFieldOfTheFormAndWrapsRound) {
    MUI_InputText* a = Field("A");
    MUI_InputText* hidden = Field("Hidden");
    MUI_InputText* c = Field("C");
    hidden->transform()->parent()->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(a->FindNextInputText(), c);
    EXPECT_EQ(c->FindNextInputText(), a);
    a->SetKeyboardInputActive(true);
    Press(KeyCode::Tab);
    EXPECT_TRUE(a->selected) << "a short wait first";
    Frame(0.15f);
    EXPECT_FALSE(a->selected);
    EXPECT_TRUE(c->selected);
    EXPECT_EQ(MUI_InputText::currentInputOwner.get(), c);

    GameObject* lone = GameObject::Create("Lone");
    auto* only = lone->AddComponent<MUI_InputText>();
    EXPECT_EQ(only->FindNextInputText(), nullptr) << "no grandparent";
}

// The system keyboard opens on selection with the field's text and options; with its own
// input line the field takes its text (filtered) only when it is done, with the line hidden
// the field follows it live and a cancel restores the text from before editing.
TEST_F(InputTextTest, TheSystemTouchKeyboardFillsTheFieldLiveOrWhenDone) {
    struct Case {
        const char* name;
        bool hideInput;
        bool cancel;
        const char* whileOpen;  // the field's text before the keyboard ends
        const char* after;
    };
    // A smiley (a surrogate pair) and a letter the font lacks never reach the field.
    const std::string typed = "\b\bx\xF0\x9F\x98\x80\xE4\xB8\xAD\xC3\xA9";
    const Case cases[] = {
        {"input line, done", false, false, "Old", "Ox\xC3\xA9"},
        {"input line, cancelled", false, true, "Old", "Old"},
        {"hidden line, done", true, false, "Ox\xC3\xA9", "Ox\xC3\xA9"},
        {"hidden line, cancelled", true, true, "Ox\xC3\xA9", "Old"},
    };
    TouchScreenKeyboard::SetSupported(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MUI_InputText* f = Field(c.name);
        f->emailInput = true;
        f->passwordInput = true;
        f->hideTouchScreenKbdInput = c.hideInput;
        Frame();
        f->SetText("Old");
        f->SetKeyboardInputActive(true);
        ASSERT_TRUE(f->touchKeyboard);
        TouchScreenKeyboard& kb = *f->touchKeyboard;
        EXPECT_EQ(kb.text(), "Old");
        EXPECT_EQ(kb.type(), TouchScreenKeyboardType::EmailAddress);
        EXPECT_TRUE(kb.secure());
        EXPECT_FALSE(kb.autocorrection());
        EXPECT_FALSE(kb.multiline());
        EXPECT_EQ(TouchScreenKeyboard::hideInput(), c.hideInput);
        Frame(0.35f);  // past the keyboard's settling wait
        InputInjector::KeyboardType(typed);
        Frame();
        Frame();
        EXPECT_TRUE(f->selected);
        EXPECT_EQ(f->GetText(), c.whileOpen);
        if (c.cancel)
            InputInjector::KeyboardCancel();
        else
            InputInjector::KeyboardDone();
        Frame();
        Frame();
        EXPECT_FALSE(f->selected);
        EXPECT_FALSE(f->touchKeyboard);
        EXPECT_EQ(f->GetText(), c.after);
    }
}

// Where the device has a touch keyboard, a field that asks for the game's own keyboard
// hands itself to the keyboard link beside it; on a desktop (and the Windows-store build)
// it reads the physical keyboard itself.
TEST_F(InputTextTest, AFieldForTheGamesKeyboardOpensItOnlyOnATouchDevice) {
    GameObject* model = Templates::Get("Screens/ScreenKeyboard");
    ASSERT_NE(model, nullptr);
    auto* keys = Object::Instantiate(*model)->GetComponent<MUI_ScreenKeyboard>();
    ASSERT_NE(keys, nullptr);
    MUI_InputText* f = Field("Name");
    f->onlySoftwareKeyboard = true;
    GameObject* linkObject = GameObject::Create("ShowKeyboard");
    linkObject->transform()->SetParent(f->transform()->parent(), false);  // beside the field
    auto* link = linkObject->AddComponent<MUI_Show_ScreenKeyboard>();
    link->keyboard = keys;
    link->inputField = f;
    Frame();
    f->SetText("Brig");

    struct Case {
        const char* name;
        bool touch;
        bool winStore;
        bool keyboardOpens;
    };
    const bool storeBuild = Platform::winStore;
    for (const Case& c : {Case{"desktop", false, false, false}, Case{"store build", true, true, false},
                          Case{"touch device", true, false, true}}) {
        SCOPED_TRACE(c.name);
        TouchScreenKeyboard::SetSupported(c.touch);
        Platform::winStore = c.winStore;
        f->Click();
        Frame();
        EXPECT_EQ(keys->gameObject()->activeSelf(), c.keyboardOpens);
        EXPECT_EQ(f->selected, !c.keyboardOpens);
        EXPECT_FALSE(f->touchKeyboard) << "the system keyboard stays closed";
        f->CloseKeyboard();
    }
    Platform::winStore = storeBuild;
    ASSERT_TRUE(keys->inputText);
    EXPECT_EQ(keys->inputText->GetText(), "Brig") << "the keyboard's line starts with the field's text";
    keys->OnKeyPressed("s");
    Frame();
    keys->OnKeyPressed("ENTER");
    Frame();
    EXPECT_EQ(f->GetText(), "Brigs");
    EXPECT_FALSE(keys->gameObject()->activeSelf());
}

// The macOS desktop build reports some typed characters twice: two equal ones count as one.
TEST_F(InputTextTest, TheMacDesktopBuildTakesADoubledCharacterOnce) {
    MUI_InputText* f = Field("Name");
    Frame();
    const bool mac = Platform::macOsStandalone;
    for (bool onMac : {false, true}) {
        SCOPED_TRACE(onMac ? "macOS" : "other");
        Platform::macOsStandalone = onMac;
        f->SetText("");
        f->SetKeyboardInputActive(true);
        Type("ss");
        Type("ab");
        EXPECT_EQ(f->GetText(), onMac ? "sab" : "ssab");
        f->CloseKeyboard();
    }
    Platform::macOsStandalone = mac;
}

}  // namespace
