/*
 * Checks the two-way mapping between numeric key codes and their names. A table pins the first and
 * last codes of the ranges to fixed numbers, a sweep over -1 to 700 proves that whatever has a
 * name maps back to its own code, and a last test covers aliases and unknown text. An empty name
 * marks a code without a key, while an unknown name gives KeyCode::None.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/KeyCode.h"

TEST(KeyCodeNames, NamesAtTheEdgesOfEveryRange) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0, "None"}, {8, "Backspace"}, {12, "Clear"}, {19, "Pause"}, {27, "Escape"},
        {32, "Space"}, {33, "Exclaim"}, {39, "Quote"}, {47, "Slash"}, {48, "Alpha0"},
        {57, "Alpha9"}, {58, "Colon"}, {64, "At"}, {91, "LeftBracket"}, {96, "BackQuote"},
        {97, "A"}, {122, "Z"}, {123, "LeftCurlyBracket"}, {127, "Delete"}, {256, "Keypad0"},
        {265, "Keypad9"}, {266, "KeypadPeriod"}, {271, "KeypadEnter"}, {272, "KeypadEquals"},
        {273, "UpArrow"}, {276, "LeftArrow"}, {277, "Insert"}, {281, "PageDown"}, {282, "F1"},
        {296, "F15"}, {300, "Numlock"}, {306, "LeftControl"}, {308, "LeftAlt"},
        {309, "RightMeta"}, {310, "LeftMeta"}, {311, "LeftWindows"}, {312, "RightWindows"},
        {313, "AltGr"}, {315, "Help"}, {319, "Menu"}, {321, "WheelUp"}, {322, "WheelDown"},
        {323, "Mouse0"}, {329, "Mouse6"}, {330, "JoystickButton0"}, {349, "JoystickButton19"},
        {350, "Joystick1Button0"}, {371, "Joystick2Button1"}, {489, "Joystick7Button19"},
        {509, "Joystick8Button19"}, {670, "F16"}, {678, "F24"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(c.code)), c.name) << c.code;
        EXPECT_EQ(static_cast<int>(KeyCodeFromName(c.name)), c.code) << c.name;
    }
    // Joystick blocks are 20 codes wide and start at 330 with the buttons of no particular
    // joystick, so joystick 3 button 7 is 330 + 60 + 7 = 397.
    EXPECT_EQ(KeyCode::Joystick3Button7, static_cast<KeyCode>(330 + 20 * 3 + 7));
}

TEST(KeyCodeNames, EveryNamedCodeRoundTripsAndGapsHaveNoName) {
    int named = 0;
    for (int code = -1; code <= 700; ++code) {
        std::string_view name = KeyCodeName(static_cast<KeyCode>(code));
        // Code 0 is not skipped here: it has the name "None" and is part of the count.
        if (name.empty()) continue;
        ++named;
        // Two codes sharing one name would fail here, because the name can lead back to only one
        // of them.
        EXPECT_EQ(static_cast<int>(KeyCodeFromName(name)), code) << name;
    }
    // 8 single keys, 15 + 10 + 7 + 6 + 26 + 5 symbols, digits and letters, 10 + 7 + 4 + 5
    // keypad and navigation, 15 + 9 + 5 + 5 function and modifier keys, 2 wheel, 7 mouse,
    // 20 + 160 joystick buttons, 9 high function keys.
    EXPECT_EQ(named, 8 + 15 + 10 + 7 + 6 + 26 + 5 + 10 + 7 + 4 + 5 + 15 + 9 + 5 + 5 + 2 + 7 +
                         20 + 160 + 9);
    // Letters sit at 97 to 122, so the ASCII capitals 65 and 90 are gaps. Most of the others lie
    // right beside a range, to catch one that runs too far.
    for (int gap : {-1, 1, 7, 14, 65, 90, 128, 255, 297, 299, 314, 320, 510, 669, 679})
        EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(gap)), "") << gap;
}

TEST(KeyCodeNames, AlternativeNamesAndUnknownNames) {
    EXPECT_EQ(KeyCodeFromName("RightCommand"), KeyCode::RightMeta);
    EXPECT_EQ(KeyCodeFromName("RightApple"), KeyCode::RightMeta);
    EXPECT_EQ(KeyCodeFromName("LeftCommand"), KeyCode::LeftMeta);
    EXPECT_EQ(KeyCodeFromName("LeftApple"), KeyCode::LeftMeta);
    EXPECT_EQ(KeyCode::RightApple, KeyCode::RightMeta);
    // An alias shares its number with the main name, so the way back gives only "LeftMeta".
    EXPECT_EQ(KeyCodeName(KeyCode::LeftCommand), "LeftMeta");
    for (const char* unknown : {"", "escape", "ESCAPE", "Alpha10", "F25", "Joystick9Button0",
                                "Joystick1Button20", " Space", "Mouse7"})
        EXPECT_EQ(KeyCodeFromName(unknown), KeyCode::None) << '"' << unknown << '"';
}
