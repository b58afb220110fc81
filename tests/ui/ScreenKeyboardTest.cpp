// The on-screen keyboard (layouts, key discovery, filling a field, enter and cancel), the
// text field's typed input (UTF-8, backspace, line ends, the focus) and the number pad's
// mapping from a typed amount to the slider and back.
#include <algorithm>

#include "WidgetFixture.h"
#include "platform/core/Templates.h"
#include "platform/io/Resources.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_ScreenKeyboard.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_click_CallFunction_SelfName.h"
#include "ui/Window_HelperNumpad.h"

namespace {

// Compares whole lines, so the expected text must match the logged message exactly; a part of it
// is not enough.
bool Logged(const LogCapture& logs, const std::string& line) {
    return std::find(logs.lines.begin(), logs.lines.end(), line) != logs.lines.end();
}

// The name is more than a label for debugging: the keyboard finds its keys by the names of these
// objects.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

TextMesh* Label(GameObject* parent, const std::string& name = "Label") {
    return Child(parent, name)->AddComponent<TextMesh>();
}

// The field and its text mesh share one object and are linked by hand here. A null parent makes a
// separate top-level object, as used for fields that lie outside the keyboard.
MUI_InputText* Field(GameObject* parent, const std::string& name) {
    GameObject* go = parent ? Child(parent, name) : GameObject::Create(name);
    auto* field = go->AddComponent<MUI_InputText>();
    field->textMesh = go->AddComponent<TextMesh>();
    return field;
}

class ScreenKeyboardTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        // The field that owns the typed input is kept in a static, so a focus left over from one
        // test would otherwise reach the next.
        MUI_InputText::ResetForTests();
    }
    // A keyboard with every key (rows nest the keys, as a screen lays them out), its own
    // input line and a field to fill. Starts hidden.
    void MakeKeyboard(bool allKeys = true) {
        GameObject* root = GameObject::Create("Keyboard");
        // Made inactive before the keyboard component is added, so that Show is what brings it up.
        root->SetActive(false);
        GameObject* row = Child(root, "Row");
        for (int i = 0; i < MUI_ScreenKeyboard::keyCount; ++i) {
            // Index 3 is the key r. Leaving it out gives a keyboard with exactly one gap, and its
            // entry in labels is left unset.
            if (!allKeys && i == 3) continue;
            GameObject* key = Child(row, std::string(MUI_ScreenKeyboard::baseKeys[i]));
            // The label sits two levels below its key, and the key itself is inside a row, so the
            // search for keys and labels has to go deeper than direct children.
            labels[i] = Label(Child(key, "Face"));
        }
        GameObject* shift = Child(root, "SHIFT");
        shiftLabel = Label(shift);
        // The arrow and the text label are both children of the shift key; the keyboard shows one
        // or the other depending on the page.
        shiftIcon = Child(shift, "Arrow");
        symbolsLabel = Label(Child(root, "SYMBOLS"));
        Child(root, "BACKSPACE");
        Child(root, "ENTER");
        keyboard = root->AddComponent<MUI_ScreenKeyboard>();
        // This is the keyboard's own line, distinct from the field below. Text is copied from the
        // field when the keyboard opens and goes back only with ENTER.
        keyboard->inputText = Field(root, "Line");
        window = GameObject::Create("Window");
        keyboard->hideShowWindows.emplace_back(window);
        field = Field(nullptr, "Field");
        screen = GameObject::Create("Screen");
    }
    // All the keys are pressed before a single frame runs, so the input line has to queue them and
    // apply them in order, backspaces included.
    void Press(const std::vector<std::string>& keys) {
        for (auto& k : keys) keyboard->OnKeyPressed(k);
        Frame();
    }
    std::string Line() const { return keyboard->inputText->GetText(); }

    MUI_ScreenKeyboard* keyboard = nullptr;
    // Uses the same indexes as baseKeys: 0 is q, 3 is r, 26 is @ and 27 is the space.
    std::array<TextMesh*, MUI_ScreenKeyboard::keyCount> labels{};
    TextMesh* shiftLabel = nullptr;
    GameObject* shiftIcon = nullptr;
    TextMesh* symbolsLabel = nullptr;
    GameObject* window = nullptr;
    GameObject* screen = nullptr;
    MUI_InputText* field = nullptr;
};

TEST_F(ScreenKeyboardTest, PagesSwitchAndRelabelTheKeysByShiftAndSymbols) {
    MakeKeyboard();
    field->SetText("x");
    keyboard->Show(field, "Name", screen);
    // Two states are tracked here. SHIFT on the letters changes their case, while on the symbols
    // it turns between two pages. Going to the symbols and back leaves the case alone, which is
    // why the sixth step shows Q again.
    struct Step {
        const char* key;
        const char* q;       // label of the first key
        const char* shift;   // shift label ("" when hidden)
        bool icon;
        const char* symbols;
    } steps[] = {
        {"SHIFT", "Q", "", true, "#12"},
        {"SYMBOLS", "1", "#/", false, "aB"},
        {"SHIFT", "#", "12", false, "aB"},
        {"SHIFT", "1", "#/", false, "aB"},
        {"SHIFT", "#", "12", false, "aB"},
        {"SYMBOLS", "Q", "", true, "#12"},  // back to letters, still upper case
        {"SHIFT", "q", "", true, "#12"},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.key);
        // No frame is run in this loop, so the labels must already be changed when the call
        // returns.
        keyboard->OnKeyPressed(s.key);
        EXPECT_EQ(labels[0]->text(), s.q);
        // An empty string in the table stands for a hidden label, so its text is compared only
        // when one is expected.
        EXPECT_EQ(shiftLabel->gameObject()->activeSelf(), *s.shift != '\0');
        if (*s.shift) {
            EXPECT_EQ(shiftLabel->text(), s.shift);
        }
        EXPECT_EQ(shiftIcon->activeSelf(), s.icon);
        EXPECT_EQ(symbolsLabel->text(), s.symbols);
    }
    EXPECT_EQ(labels[27]->text(), " ");
    EXPECT_EQ(labels[26]->text(), "@");
}

TEST_F(ScreenKeyboardTest, KeysTypeTheirPageBlanksTypeNothingAndEnterFillsTheField) {
    MakeKeyboard();
    field->SetText("Old");
    keyboard->Show(field, "Name", screen);
    EXPECT_TRUE(keyboard->gameObject()->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(Line(), "Old");
    EXPECT_TRUE(keyboard->inputText->selected);

    // Three backspaces empty "Old". The first SHIFT makes the a upper case and the second returns
    // to lower case before b, giving "Ab".
    Press({"BACKSPACE", "BACKSPACE", "BACKSPACE", "SHIFT", "a", "SHIFT", "b"});
    EXPECT_EQ(Line(), "Ab") << "the shift stays on until pressed again";
    // On the first symbol page q types 1; after SHIFT a types $, h nothing and the space a space.
    // SHIFT and SYMBOLS then lead back to the letters, where the point is typed.
    Press({"SYMBOLS", "q", "SHIFT", "a", "h", " ", "SHIFT", "SYMBOLS", "."});
    EXPECT_EQ(Line(), "Ab1$ .") << "h is blank on the second page; space types on every page";
    // Drops the lines logged so far, so the message looked for next must come from the two presses
    // that follow.
    logs.lines.clear();
    Press({"", "?"});
    EXPECT_EQ(Line(), "Ab1$ .");
    EXPECT_TRUE(Logged(logs, "Unknown key"));
    EXPECT_EQ(field->GetText(), "Old") << "nothing reaches the field before enter";

    keyboard->inputText->AddScreenKeyboardInput("\n");
    Frame();
    EXPECT_EQ(Line(), "Ab1$ .\n") << "the keyboard's own line keeps line ends";
    keyboard->OnKeyPressed("ENTER");
    // The line end at the end of the text is removed on the way to the field, while the space
    // inside it stays.
    EXPECT_EQ(field->GetText(), "Ab1$ .");
    // Entering undoes what Show did: the keyboard is hidden, the screen and the window return, and
    // the line loses its selection.
    EXPECT_FALSE(keyboard->gameObject()->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(keyboard->inputText->selected);
}

TEST_F(ScreenKeyboardTest, CancelLeavesTheFieldAndKeyButtonsCallByTheirNames) {
    MakeKeyboard();
    field->SetText("Keep");
    // Set before Show, because the keyboard's line takes over the field's password setting when it
    // opens.
    field->passwordInput = true;
    keyboard->Show(field, "Password", screen);
    EXPECT_TRUE(keyboard->inputText->passwordInput);
    // Four bullets stand for the four letters of "Keep". Only the mesh is masked; GetText still
    // returns the real text, as the check after the click shows.
    EXPECT_EQ(keyboard->inputText->textMesh->text(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");

    // A key button wired as the screens wire it: its click passes its own name.
    GameObject* key = MUI_ScreenKeyboard::FindObject(keyboard->gameObject(), "z");
    ASSERT_NE(key, nullptr);
    auto* click = key->AddComponent<MUI_click_CallFunction_SelfName>();
    click->objectToCall = keyboard->gameObject();
    click->functionToCall = "OnKeyPressed";
    key->SendMessage("Click");
    // The click only hands the key to the line. The text changes when the frame runs, so the line
    // must not be read before that.
    Frame();
    EXPECT_EQ(Line(), "Keepz");

    keyboard->CancelKeyboard();
    EXPECT_EQ(field->GetText(), "Keep");
    EXPECT_FALSE(keyboard->gameObject()->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(ScreenKeyboardTest, MissingKeysAreLoggedAndTheOthersStillWork) {
    MakeKeyboard(false);
    keyboard->inputText = nullptr;
    // Show has to accept a missing field and a missing screen as well as a missing input line, and
    // still label the keys that exist.
    keyboard->Show(nullptr, "", nullptr);
    EXPECT_TRUE(Logged(logs, "Can't find key button for key r"));
    EXPECT_TRUE(Logged(logs, "inputText missing"));
    EXPECT_EQ(labels[0]->text(), "q");
    keyboard->OnKeyPressed("q");  // no line: nothing to type into, no crash
    keyboard->OnKeyPressed("ENTER");
    EXPECT_FALSE(keyboard->gameObject()->activeSelf());
}

TEST_F(ScreenKeyboardTest, TheShippedKeyboardAndPadAreWiredByTheirButtons) {
    // Points the resource lookup at the project's real assets, so this test depends on the object
    // names and button wiring stored there and fails if they change.
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    GameObject* kbd = Object::Instantiate(*Templates::Get("Screens/ScreenKeyboard"));
    auto* shipped = kbd->GetComponent<MUI_ScreenKeyboard>();
    field = Field(nullptr, "Field");
    shipped->Show(field, "Name", nullptr);
    const auto click = [&](const char* key) {
        MUI_ScreenKeyboard::FindObject(kbd, key)->SendMessage("Click");
        Frame();  // the line takes a key on its next frame
    };
    // SHIFT and h give H, the second SHIFT returns to lower case for i, then comes the space, and
    // q on the symbol page types 1. Together they make "Hi 1".
    for (const char* k : {"SHIFT", "h", "SHIFT", "i", " ", "SYMBOLS", "q", "ENTER"}) click(k);
    EXPECT_EQ(field->GetText(), "Hi 1");
    EXPECT_FALSE(kbd->activeSelf());
    EXPECT_TRUE(logs.lines.empty()) << "every key is found: " << (logs.lines.empty() ? "" : logs.lines[0]);

    GameObject* padObject = Object::Instantiate(*Templates::Get("Screens/HelperNumpad"));
    auto* pad = padObject->GetComponent<Window_HelperNumpad>();
    auto* slider = GameObject::Create("Slider")->AddComponent<MUI_Slider>();
    slider->val = eSlider::tmp;
    pad->Show(slider, 500);
    // The amount goes 4, 42, 427, back to 42 with DEL, and then 420, which is still within the
    // maximum of 500.
    for (const char* d : {"4", "2", "7", "DEL", "0"}) padObject->transform()->Find(d)->gameObject()->SendMessage("Click");
    EXPECT_EQ(pad->currVal, 420);
    EXPECT_EQ(pad->maxValue->text(), "/500");
    // The templates and the root are process-wide, so they are cleared again to keep the real
    // assets out of later tests.
    Templates::Clear();
    Resources::SetRoot({});
}

TEST(ScreenKeyboardText, TrimRemovesLineEndsAtBothEndsOnly) {
    // Both characters are removed in any order from either end. The first space stops the removal
    // at the front and the last one at the back, so the line end between a and b is kept.
    EXPECT_EQ(MUI_ScreenKeyboard::TrimEndLineCharacters("\r\n a\nb \n\r"), " a\nb ");
    EXPECT_EQ(MUI_ScreenKeyboard::TrimEndLineCharacters("\n\r\n"), "");
    EXPECT_EQ(MUI_ScreenKeyboard::TrimEndLineCharacters(""), "");
}

TEST_F(ScreenKeyboardTest, TypedUtf8TextEditsTheFocusedFieldAndReturnEndsIt) {
    MUI_InputText* a = Field(nullptr, "A");
    MUI_InputText* b = Field(nullptr, "B");
    a->SetText("Na");
    a->SetKeyboardInputActive(true);
    EXPECT_EQ(MUI_InputText::currentInputOwner.get(), a);
    // The accented letter takes two bytes and the fish four. The final backspace removes only the
    // x, so both remain whole in the text.
    InputInjector::Type("\xC3\xA9\xF0\x9F\x90\x9Fx\b");  // é, a fish (a surrogate pair), x, backspace
    Frame();
    EXPECT_EQ(a->GetText(), "Na\xC3\xA9\xF0\x9F\x90\x9F");
    InputInjector::Type("\b");
    Frame();
    EXPECT_EQ(a->GetText(), "Na\xC3\xA9") << "backspace removes a whole character";

    b->SetKeyboardInputActive(true);
    EXPECT_FALSE(a->selected) << "focusing another field closes the first";
    // The line end closes the field, and the rest of the same batch is dropped, not kept for later
    // or passed to another field.
    InputInjector::Type("ok\nlost");
    Frame();
    EXPECT_EQ(b->GetText(), "ok");
    EXPECT_FALSE(b->selected);
    EXPECT_EQ(MUI_InputText::currentInputOwner.get(), nullptr);
    InputInjector::Type("z");
    Frame();
    EXPECT_EQ(a->GetText(), "Na\xC3\xA9") << "a closed field takes nothing";
}

TEST_F(ScreenKeyboardTest, NameFieldsDropRecordSeparatorsAndTagsAndLimitsHoldFromBothSources) {
    struct Case {
        bool name;
        int limit;
        const char* typed;
        // A limit of 0 means no limit. Otherwise it counts characters, not bytes, and characters
        // that a name field drops do not use it up: in the last row three accented letters, six
        // bytes, fit a limit of 3 although separators stood between them.
        const char* result;
    } cases[] = {
        {true, 0, "Sea,Wolf;<b>x</b>", "SeaWolfbx/b"},
        {false, 0, "a,b;<i>", "a,b;<i>"},
        {false, 4, "abcdef", "abcd"},
        {true, 3, "\xC3\xA9,\xC3\xA9;\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MUI_InputText* typedField = Field(nullptr, "Typed");
        typedField->nameInput = c.name;
        typedField->characterLimit = c.limit;
        typedField->SetKeyboardInputActive(true);
        InputInjector::Type(c.typed);
        Frame();
        EXPECT_EQ(typedField->GetText(), c.result) << "typed";

        MakeKeyboard();
        // The rules are set on the field before Show, since the keyboard's line is expected to
        // apply them while typing and not only when the text is entered.
        field->nameInput = c.name;
        field->characterLimit = c.limit;
        keyboard->Show(field, "", nullptr);
        keyboard->inputText->AddScreenKeyboardInput(c.typed);
        Frame();
        EXPECT_EQ(Line(), c.result) << "on the keyboard's line";
        keyboard->OnKeyPressed("ENTER");
        EXPECT_EQ(field->GetText(), c.result) << "in the field";
        // Both are removed at once, so the next row starts without an old field or keyboard that
        // could still take input.
        Object::DestroyImmediate(typedField->gameObject());
        Object::DestroyImmediate(keyboard->gameObject());
    }
}

TEST_F(ScreenKeyboardTest, AFieldWithoutAKeyboardLogsScreenKeyboardInput) {
    MUI_InputText* a = Field(nullptr, "A");
    a->AddScreenKeyboardInput("q");
    EXPECT_TRUE(Logged(logs, "AddScreenKeyboardInput - only for InputOfScreenKeyboard"));
}

// The pad and the slider meet in one value, eSlider::tmp: the pad writes it as digits are entered,
// and the tests read it through MUI_data as a caller would.
class NumpadTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject* go = GameObject::Create("Slider");
        slider = go->AddComponent<MUI_Slider>();
        slider->val = eSlider::tmp;
        GameObject* padObject = GameObject::Create("Numpad");
        padObject->SetActive(false);
        pad = padObject->AddComponent<Window_HelperNumpad>();
        pad->maxValue = Label(padObject);
    }
    // Sends the decimal digits one at a time from the left, so 25 arrives as 2 and then 5. It adds
    // to whatever is already on the pad, so a test that wants a fresh number calls Show first.
    void Type(long long number) {
        for (char c : std::to_string(number)) pad->EnterDigit(c - '0');
    }
    // The amount a caller reads from the slider: truncate(v × (max − 1) + 1).
    int Amount() const {
        // With a maximum of 500 and 420 typed, the slider holds about 419 / 499, and multiplying
        // by 499 and adding 1 gives 420 again. Because the result is truncated, a slider value
        // even slightly too low would yield 419.
        return Window_HelperNumpad::AmountFor(MUI_data::GetFloat(eSlider::tmp), pad->maxVal);
    }
    MUI_Slider* slider = nullptr;
    Window_HelperNumpad* pad = nullptr;
};

TEST_F(NumpadTest, TheSliderGivesBackExactlyTheTypedAmountForEveryMaximum) {
    // The largest maximum is 2 to the power 23. One amount is then a step of about 0.00000012,
    // only about twice the distance between neighbouring floats just below 1, so very little room
    // is left for rounding.
    const int maxima[] = {2, 3, 7, 10, 100, 1001, 99999, 100001, 100002, 250000, 1000000, 4999999, 8388608};
    for (int max : maxima) {
        const int amounts[] = {1, 2, max / 3, max / 2, max - 2, max - 1, max};
        for (int amount : amounts) {
            // For small maxima some of these candidates fall below 1: with a maximum of 2, both
            // max / 3 and max - 2 are 0. Repeated amounts do no harm.
            if (amount < 1 || amount > max) continue;
            SCOPED_TRACE(testing::Message() << "max " << max << " typed " << amount);
            // Opening the pad again must also clear the number from the pass before, since Type
            // only appends digits.
            pad->Show(slider, max);
            Type(amount);
            ASSERT_EQ(pad->currVal, amount);
            EXPECT_EQ(Amount(), amount);
        }
    }
    // Every amount of a mid-sized maximum, where a fixed offset of 0.00001 is already one
    // step and would give one more than typed.
    const int max = 200001;
    // ASSERT ends the test at the first wrong amount, so a general error does not print a message
    // for each of the 200001 values.
    for (int amount = 1; amount <= max; ++amount)
        ASSERT_EQ(Window_HelperNumpad::AmountFor(Window_HelperNumpad::SliderValueFor(amount, max), max), amount)
            << amount;
}

TEST_F(NumpadTest, DigitsAboveTheMaximumAreIgnoredAndDeleteDividesByTen) {
    pad->Show(slider, 250);
    EXPECT_EQ(pad->maxValue->text(), "/250");
    EXPECT_TRUE(pad->IsEmpty());
    Type(2);
    Type(5);
    // The digit is refused as a whole: the number stays 25 and is not cut down to the maximum, so
    // the next digit continues from 25.
    Type(1);  // 251 > 250
    EXPECT_EQ(pad->currVal, 25);
    Type(0);
    EXPECT_EQ(pad->currVal, 250);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::tmp), 1);
    pad->EnterDel();
    pad->EnterDel();
    EXPECT_EQ(pad->currVal, 2);
    EXPECT_EQ(Amount(), 2);
    // Dividing 2 by 10 leaves 0, which counts as empty. A slider at 0 would still read as the
    // amount 1, so IsEmpty is what tells the two apart.
    pad->EnterDel();
    EXPECT_TRUE(pad->IsEmpty());
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::tmp), 0);
}

TEST_F(NumpadTest, AMaximumOfOneAndClosingEmptyRestoreTheSlider) {
    // Must be set before Show, which remembers the value that closing an empty pad brings back.
    MUI_data::SetFloat(eSlider::tmp, 0.25f);
    std::vector<float> calls;
    slider->SetValChangedCallback([&](MUI_Slider*, float, float now) { calls.push_back(now); });
    pad->Show(slider, 0);
    // A maximum of 0 is raised to 1, so one amount can always be entered.
    EXPECT_EQ(pad->maxVal, 1);
    Type(0);
    EXPECT_TRUE(pad->IsEmpty()) << "a leading 0 types nothing";
    Type(1);
    Type(1);
    EXPECT_EQ(pad->currVal, 1);
    // With a maximum of 1 the range max − 1 is zero and cannot be divided by; the slider is
    // expected at its upper end instead.
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::tmp), 1);
    pad->EnterDel();
    // Deactivating the object is what closes the pad, so the restore has to happen there without a
    // separate call.
    pad->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::tmp), 0.25f) << "closed empty: back to the old value";
    EXPECT_FLOAT_EQ(calls.back(), 0.25f) << "with the slider's callback";

    pad->Show(slider, 10);
    Type(7);
    pad->gameObject()->SetActive(false);
    EXPECT_EQ(Amount(), 7) << "closed with a number: the slider keeps it";
}

}  // namespace
