/*
 * Drives the on-screen keyboard through injected typing, Done and Cancel, and checks its text,
 * selection and status. Injected input is queued and takes effect at the next Frame(), whereas
 * Open, SetActive, SetText and the limit act at once. One keyboard at most has the focus, and a
 * handle stays readable after its keyboard has closed. Support is off until a test turns it on,
 * and misuse is counted in the fixture's problems.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "platform/input/Clipboard.h"
#include "platform/input/TouchScreenKeyboard.h"

using Status = TouchScreenKeyboard::Status;

TEST_F(InputTest, KeyboardOpensOnlyOnDevicesThatHaveOne) {
    EXPECT_FALSE(TouchScreenKeyboard::isSupported());
    EXPECT_EQ(TouchScreenKeyboard::Open("x"), nullptr);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(InputTest, KeyboardOpenTypeDone) {
    TouchScreenKeyboard::SetSupported(true);
    // Starts with "ab" and a limit of 6, which counts UTF-16 code units and not bytes or
    // characters.
    auto kb = TouchScreenKeyboard::Open("ab", TouchScreenKeyboardType::EmailAddress, false, false,
                                        true, false, "mail", 6);
    ASSERT_NE(kb, nullptr);
    EXPECT_TRUE(kb->active());
    EXPECT_EQ(kb->status(), Status::Visible);
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_EQ(kb->type(), TouchScreenKeyboardType::EmailAddress);
    EXPECT_TRUE(kb->secure());
    EXPECT_EQ(kb->textPlaceholder(), "mail");
    EXPECT_EQ(kb->selection(), (RangeInt{2, 0}));

    InputInjector::KeyboardType("ł€😀xyz");  // the emoji is two code units: the limit is hit
    EXPECT_EQ(kb->text(), "ab");              // nothing before the input phase
    Frame();
    // 2 units of "ab", 1 for ł, 1 for € and 2 for the emoji make 6, so "xyz" is dropped.
    EXPECT_EQ(kb->text(), "ab\xC5\x82€😀");
    EXPECT_EQ(kb->selection(), (RangeInt{6, 0}));
    // Each backspace removes a whole character: the first takes both units of the emoji, the
    // second the €, and then "?" is added.
    InputInjector::KeyboardType("\b\b?");
    Frame();
    EXPECT_EQ(kb->text(), "ab\xC5\x82?");
    InputInjector::KeyboardDone();
    Frame();
    EXPECT_EQ(kb->status(), Status::Done);
    EXPECT_FALSE(kb->active());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(kb->text(), "ab\xC5\x82?");  // the text stays readable after closing
    EXPECT_TRUE(problems.empty());
}

TEST_F(InputTest, KeyboardEndings) {
    TouchScreenKeyboard::SetSupported(true);
    auto single = TouchScreenKeyboard::Open("");
    // In a single-line keyboard the newline acts as Done, and what was typed after it is thrown
    // away.
    InputInjector::KeyboardType("hi\nignored");
    Frame();
    EXPECT_EQ(single->status(), Status::Done);
    EXPECT_EQ(single->text(), "hi");

    auto multi = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, true);
    InputInjector::KeyboardType("a\nb");
    // Typing and cancelling in the same frame are handled in order, so the text is complete before
    // the keyboard closes, and cancelling does not restore the opening text.
    InputInjector::KeyboardCancel();
    Frame();
    EXPECT_EQ(multi->status(), Status::Canceled);
    EXPECT_EQ(multi->text(), "a\nb");

    auto first = TouchScreenKeyboard::Open("1");
    auto second = TouchScreenKeyboard::Open("2");
    // Opening the second keyboard takes the focus from the first immediately, without a frame in
    // between.
    EXPECT_EQ(first->status(), Status::LostFocus);
    EXPECT_TRUE(second->active());
    second->SetActive(false);
    EXPECT_EQ(second->status(), Status::LostFocus);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    // Losing the focus is not final: the same handle can be made active again.
    first->SetActive(true);
    EXPECT_TRUE(first->active());

    InputInjector::KeyboardDone();
    InputInjector::KeyboardDone();  // nothing open any more: a warning
    Frame();
    EXPECT_EQ(first->status(), Status::Done);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(InputTest, KeyboardLimitAndSelectionFollowTheText) {
    TouchScreenKeyboard::SetSupported(true);
    auto kb = TouchScreenKeyboard::Open("abcdef");
    kb->SetCharacterLimit(3);
    EXPECT_EQ(kb->text(), "abc");
    kb->SetSelection({1, 10});
    // The limit has already cut the text to 3 units, so a selection starting at 1 has room for 2
    // of the 10 asked for.
    EXPECT_EQ(kb->selection(), (RangeInt{1, 2}));
    kb->SetText("xyzw");
    EXPECT_EQ(kb->text(), "xyz");
    // Setting the text drops the old selection and puts the caret at the end of the shortened
    // text.
    EXPECT_EQ(kb->selection(), (RangeInt{3, 0}));
}

TEST_F(InputTest, ResetEmptiesTheClipboardAndClosesTheKeyboard) {
    Clipboard::SetText("copied");
    TouchScreenKeyboard::SetSupported(true);
    auto kb = TouchScreenKeyboard::Open("a");
    InputInjector::Reset();
    EXPECT_EQ(Clipboard::text(), "");
    EXPECT_FALSE(kb->active());
    EXPECT_FALSE(TouchScreenKeyboard::isSupported());
}
