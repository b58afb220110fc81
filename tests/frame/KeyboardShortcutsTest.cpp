// Keyboard shortcuts: the default table, labels, rebinding with its conflicts and the
// back key, and the "shortcuts" preference document.
#include <nlohmann/json.hpp>

#include "BootFixture.h"

namespace {
using S = KbdShortcut;

// ordered_json keeps the members in the order they were written, so the checks on the first and
// last row below test the order of the stored table; a sorting json type would hide it. The
// preference must already be stored, because parse throws on text that is not JSON.
nlohmann::ordered_json StoredDocument() {
    return nlohmann::ordered_json::parse(Prefs::GetString("shortcuts"));
}
}  // namespace

TEST_F(BootTest, DefaultBindingsAndTheirLabels) {
    UseAssetsWith({});
    UseEnglishText("tKeyName_Escape = Esc\n");
    struct Case {
        KbdShortcut shortcut;
        KeyCode key;
        const char* label;
    } cases[] = {
        {S::Fire, KeyCode::Space, "Space"},
        {S::SelectBombs, KeyCode::Alpha1, "1"},
        {S::Back, KeyCode::Escape, "Esc"},
        {S::ZoomIn, KeyCode::LeftBracket, "LeftBracket"},
        {S::ShowMultiplayerChat, KeyCode::BackQuote, "BackQuote"},
        {S::Testing_UpdatePalmMesh, KeyCode::O, "O"},
        {S::FreeCameraFast2, KeyCode::RightControl, "RightControl"},
        {S::None, KeyCode::None, ""},
    };
    for (const Case& c : cases) {
        // GetKeyCode logs an error for None, so the loop checks only its empty label; the error
        // has its own check at the end of the test.
        if (c.shortcut != S::None) {
            EXPECT_EQ(KeyboardShortcuts::GetKeyCode(c.shortcut), c.key) << KbdShortcutName(c.shortcut);
        }
        EXPECT_EQ(KeyboardShortcuts::GetKeyName(c.shortcut), c.label) << KbdShortcutName(c.shortcut);
    }
    // The full table has 54 rows and 38 of them can be rebound, which leaves 16 fixed rows that
    // keep their keys.
    EXPECT_EQ(KeyboardShortcuts::defaultShortcutKeys().size(), 54u);
    EXPECT_EQ(KeyboardShortcuts::GetCustomShortcutKeys().size(), 38u);
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);

    // A shortcut with no row is an error and never pressed.
    errors.clear();
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::None), KeyCode::None);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "KeyboardShortcuts.GetKey - unknown shortcut None");
}

TEST_F(BootTest, KeysOfShortcutsAreReadFromInput) {
    Engine::Get().LoadSceneNow("mainmenu");
    InputInjector::KeyDown(KeyCode::Space);
    Frames(1);
    // GetKeyDown is true only in the frame of the press, while GetKey stays true as long as the
    // key is held. No key-up is injected in this test, so Space is still down in the last checks.
    EXPECT_TRUE(KeyboardShortcuts::GetKeyDown(S::Fire));
    EXPECT_TRUE(KeyboardShortcuts::GetKey(S::Fire));
    EXPECT_FALSE(KeyboardShortcuts::GetKey(S::SailsUp));
    Frames(1);
    EXPECT_FALSE(KeyboardShortcuts::GetKeyDown(S::Fire));
    EXPECT_TRUE(KeyboardShortcuts::GetKey(S::Fire));
    // An unbound shortcut (key 0) is never pressed.
    KeyboardShortcuts::SetCustomShortcutKey(S::Pause, KeyCode::Space);
    // Binding Space to Pause takes it from Fire, so the same held key now reports Pause and no
    // longer Fire.
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Fire), KeyCode::None);
    EXPECT_FALSE(KeyboardShortcuts::GetKey(S::Fire));
    EXPECT_TRUE(KeyboardShortcuts::GetKey(S::Pause));
}

TEST_F(BootTest, RebindingUnbindsTheOtherRowAndIsStoredOnlyWhenChanged) {
    KeyboardShortcuts::SaveCustomChanges();
    EXPECT_FALSE(Prefs::HasKey("shortcuts")) << "nothing changed, nothing written";

    // W is the default key of SailsUp. A key serves one rebindable row at a time, so the row that
    // had it drops to KeyCode::None and is labelled "None", unlike the shortcut None, whose label
    // is empty.
    KeyboardShortcuts::SetCustomShortcutKey(S::Fire, KeyCode::W);
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::SailsUp), KeyCode::None);
    EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::SailsUp), "None");
    KeyboardShortcuts::SaveCustomChanges();
    auto doc = StoredDocument();
    // An unbound row is stored as 0 and not left out, so a later load can tell "unbound" from "use
    // the default". Letters are stored by their lower-case character code: W is 119.
    EXPECT_EQ(doc["shortcuts"]["SailsUp"], 0);
    EXPECT_EQ(doc["shortcuts"]["Fire"], 119);
    ASSERT_EQ(doc["shortcuts"].size(), 38u);
    EXPECT_EQ(doc["shortcuts"].begin().key(), "Back");
    EXPECT_EQ(std::prev(doc["shortcuts"].end()).key(), "FreeCameraFast2");

    // O is shared with two fixed rows, which keep it.
    KeyboardShortcuts::SetCustomShortcutKey(S::Pause, KeyCode::O);
    // SetGameSpeed is the rebindable row on O, so it alone loses the key.
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::SetGameSpeed), KeyCode::None);
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Testing_UpdatePalmMesh), KeyCode::O);
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Testing_ReloadTrl), KeyCode::O);

    // The back key follows the Back row, and is blocked while a key is captured.
    KeyboardShortcuts::SetCustomShortcutKey(S::Back, KeyCode::Backspace);
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Backspace);
    // Blocking clears only MUI_Input::backKeyCode. The Back row keeps Backspace, which is how
    // UpdateBackShortcut can restore it.
    KeyboardShortcuts::BlockBackShortcut();
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::None);
    KeyboardShortcuts::UpdateBackShortcut();
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Backspace);

    // A reset writes all 38 default rows at the next save.
    KeyboardShortcuts::ResetCustomShortcuts();
    // The reset brings the back key along by itself; no call of UpdateBackShortcut is needed after
    // it.
    EXPECT_EQ(MUI_Input::backKeyCode, KeyCode::Escape);
    KeyboardShortcuts::SaveCustomChanges();
    doc = StoredDocument();
    EXPECT_EQ(doc["shortcuts"]["Back"], 27);
    EXPECT_EQ(doc["shortcuts"]["KeyboardHelp"], 282);
    EXPECT_EQ(doc["shortcuts"]["SailsUp"], 119);
}

TEST_F(BootTest, StoredBindingsAreLoadedOnce) {
    struct Case {
        const char* name;
        const char* stored;
        KeyCode fire, chat, back;
        bool warning;
    } cases[] = {
        {"none stored", "", KeyCode::Space, KeyCode::BackQuote, KeyCode::Escape, false},
        {"some rows", R"({"shortcuts": {"Fire": 102, "Back": 8}})", KeyCode::F, KeyCode::BackQuote, KeyCode::Backspace, false},
        {"fixed rows are not changed", R"({"shortcuts": {"ShowMultiplayerChat": 97, "Testing_GodMode": 97}})",
         KeyCode::Space, KeyCode::BackQuote, KeyCode::Escape, false},
        {"no shortcuts member", R"({"keys": {"Fire": 102}})", KeyCode::Space, KeyCode::BackQuote, KeyCode::Escape, false},
        {"not JSON", "{Fire: 102", KeyCode::Space, KeyCode::BackQuote, KeyCode::Escape, true},
        {"a value that is no key code", R"({"shortcuts": {"Fire": "x", "Back": 8}})", KeyCode::Space,
         KeyCode::BackQuote, KeyCode::Backspace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init reads the preference once per run of the program, so the statics must be reset in
        // each round, or every case after the first would see the bindings of the one before.
        ResetStatics();
        Prefs::DeleteAll();
        if (*c.stored) Prefs::SetString("shortcuts", c.stored);
        warnings.clear();
        KeyboardShortcuts::Init();
        EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Fire), c.fire);
        // The chat row is fixed: its stored 97 is ignored without a warning, and BackQuote is
        // expected in every case.
        EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::ShowMultiplayerChat), c.chat);
        EXPECT_EQ(MUI_Input::backKeyCode, c.back);
        // A bad value costs only its own row. In the last case Fire keeps Space because "x" is no
        // number, yet Back is still loaded as 8, Backspace, and one or more warnings are logged.
        EXPECT_EQ(!warnings.empty(), c.warning);
        // Later calls of Init do not read the preference again.
        Prefs::SetString("shortcuts", R"({"shortcuts": {"Fire": 103}})");
        KeyboardShortcuts::Init();
        EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Fire), c.fire);
    }
}
