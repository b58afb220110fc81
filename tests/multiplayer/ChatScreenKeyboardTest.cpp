// The chat screens' base: the newest lines wrapped to the line widgets (a table), the
// lines' colours, what the enter key sends, and the bounds on what a source keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/ChatScreenKeyboard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "support/GlyphAdvance.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_setup_LineBreak.h"

namespace {

// A chat screen whose source is two lists of its own, recording what it sends.
class TestChat : public ChatScreenKeyboard {
public:
    // Keeps the text instead of passing it on, so a test can check both that something was sent
    // and its exact characters.
    void SendChat(const std::string& text) override { sent.push_back(text); }
    // Null means there is no source at all, which is a different case from an empty list.
    // hasSource governs this getter and the next one, so both lists appear and disappear together.
    const std::vector<std::string>* GetChatLines() const override { return hasSource ? &lines : nullptr; }
    const std::vector<bool>* GetChatLinesForTeamOnly() const override { return hasSource ? &flags : nullptr; }
    std::vector<std::string> lines;
    // Parallel to lines: flags[i] tells whether lines[i] is for the team only, so a test must give
    // both the same length.
    std::vector<bool> flags;
    std::vector<std::string> sent;
    bool hasSource = true;
};

class ChatScreenKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().ResetForTests(); }
    void TearDown() override {
        MUI_InputText::ResetForTests();
        // This flag is static and the switching test leaves it true. Without the reset it would
        // carry over into the next test of the same process.
        ChatScreenKeyboard::showInputOnlyKeyboard = false;
        Engine::Get().ResetForTests();
    }

    // A line widget `chars` characters of the monospaced font wide, wrapping its text.
    static TextMesh* LineWidget(float chars) {
        GameObject* go = GameObject::Create("Line");
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetFont(Font::Load("DejaVuSansMono"));
        mesh->SetFontSize(10);
        go->AddComponent<MeshRenderer>();
        auto* breaker = go->AddComponent<MUI_setup_LineBreak>();
        // The font is monospaced, so the advance of one letter stands for every character. The
        // half character in 12.5 keeps the limit away from a rounding edge: 12 characters fit and
        // 13 do not.
        breaker->wantedWidth = chars * static_cast<float>(GlyphAdvanceEm(dejaVuMonoFile, U'a'));
        return mesh;
    }
    // A chat keyboard (input line only, no key buttons) with `widgets` line widgets.
    TestChat* Chat(int widgets, float chars = 12.5f) {
        GameObject* go = GameObject::Create("Chat");
        // The object stays inactive while it is put together. The tests find the widgets filled
        // right after SetActive(true), without calling FillChatLines, so the widgets, the input,
        // the lines and the colours must be in place before that.
        go->SetActive(false);
        auto* chat = go->AddComponent<TestChat>();
        chat->inputLineOnly = true;
        for (int i = 0; i < widgets; ++i) chat->chatLines.emplace_back(LineWidget(chars));
        GameObject* line = GameObject::Create("Input");
        line->transform()->SetParent(go->transform(), false);
        line->AddComponent<TextMesh>();
        auto* input = line->AddComponent<MUI_InputText>();
        input->textMesh = line->GetComponent<TextMesh>();
        chat->inputText = input;
        return chat;
    }
    // Reads the widgets from top to bottom and keeps the empty ones, so the result has one entry
    // per widget.
    static std::vector<std::string> Shown(const TestChat& chat) {
        std::vector<std::string> shown;
        for (const auto& widget : chat.chatLines) shown.push_back(widget->text());
        return shown;
    }
};

// Wrapping example: "aaaa bbbb" takes 9 characters and a third word would make 14, so the line
// breaks there. A continuation begins with a space, and " cccc dddd" with its 10 characters still
// fits.
TEST_F(ChatScreenKeyboardTest, TheNewestLinesAreWrappedToTheWidgetsAndContinuationsIndented) {
    // Widgets 12.5 characters wide: "aaaa bbbb cccc dddd eeee ffff" wraps into three pieces.
    const std::string three = "aaaa bbbb cccc dddd eeee ffff";
    // The lines run from oldest to newest, while expected holds one text per widget from the top,
    // with "" for a widget left over.
    struct Case {
        const char* name;
        int widgets;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    } cases[] = {
        {"three pieces, two widgets: only the last two, both indented", 2, {three},
         {" cccc dddd", " eeee ffff"}},
        {"three pieces, three widgets: all, the first not indented", 3, {three},
         {"aaaa bbbb", " cccc dddd", " eeee ffff"}},
        {"short lines fill from the top, the rest empty", 5, {"hi", "yo"}, {"hi", "yo", "", "", ""}},
        {"the newest lines are kept", 2, {"one", "two", "three"}, {"two", "three"}},
        {"an older long line is cut from its top", 3, {three, "new"}, {" cccc dddd", " eeee ffff", "new"}},
        {"no lines: all empty", 2, {}, {"", ""}},
    };
    for (const Case& k : cases) {
        TestChat* chat = Chat(k.widgets);
        chat->lines = k.lines;
        chat->flags.assign(k.lines.size(), false);
        chat->gameObject()->SetActive(true);
        EXPECT_EQ(Shown(*chat), k.expected) << k.name;
        // The comparison above already covers this value. The separate check names the culprit if
        // text used for measuring is left behind in the first widget.
        EXPECT_EQ(chat->chatLines[0]->text(), k.expected[0]) << k.name << ": the measuring widget shows its line";
        GameObject::Destroy(chat->gameObject());
        Engine::Get().RunFrame(1.0f / 60);
    }
}

TEST_F(ChatScreenKeyboardTest, TeamLinesTakeTheTeamColourAndTheRestTheFirstWidgetsColour) {
    TestChat* chat = Chat(3);
    const Color normal(0.2f, 0.3f, 0.4f, 1);
    // The normal colour is not a setting of the chat but is taken from the first widget, so it has
    // to be set before the chat is activated.
    chat->chatLines[0]->SetColor(normal);
    chat->textColorTeam = Color(0, 1, 0, 1);
    chat->lines = {"mate: aaaa bbbb cccc", "all: hi"};
    // One flag per source line, not per widget: the first line breaks after "mate: aaaa" (10
    // characters), so two flags colour three widgets.
    chat->flags = {true, false};
    chat->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(*chat), (std::vector<std::string>{"mate: aaaa", " bbbb cccc", "all: hi"}));
    EXPECT_EQ(chat->chatLines[0]->color(), chat->textColorTeam);
    EXPECT_EQ(chat->chatLines[1]->color(), chat->textColorTeam) << "a continuation keeps its line's colour";
    EXPECT_EQ(chat->chatLines[2]->color(), normal);
    // Without a source every widget is emptied, in the normal colour.
    chat->hasSource = false;
    chat->FillChatLines();
    EXPECT_EQ(Shown(*chat), (std::vector<std::string>{"", "", ""}));
    // This widget showed the team colour a moment ago, so the normal colour must have been
    // remembered from before the first fill and not read from the widget again.
    EXPECT_EQ(chat->chatLines[0]->color(), normal);
}

TEST_F(ChatScreenKeyboardTest, EnterSendsTheTrimmedLineAndEmptiesTheInputButSendsNoBareLineFeeds) {
    TestChat* chat = Chat(1);
    chat->gameObject()->SetActive(true);
    // Trimming leaves nothing of this text, which is the case where enter must send nothing and
    // still empty the input.
    chat->inputText->SetText("\n\r\n");
    chat->OnInputEnter();
    EXPECT_TRUE(chat->sent.empty()) << "only line ends: nothing is sent";
    EXPECT_EQ(chat->inputText->GetText(), "");
    chat->inputText->SetText("\nahoy\n");
    chat->OnInputEnter();
    // The list holds exactly one entry, so the earlier enter added nothing, not even an empty
    // string.
    EXPECT_EQ(chat->sent, (std::vector<std::string>{"ahoy"}));
    EXPECT_EQ(chat->inputText->GetText(), "");
    EXPECT_TRUE(chat->gameObject()->activeSelf()) << "the chat stays open";
}

TEST_F(ChatScreenKeyboardTest, SwitchingTheVariantHoldsForEveryChatOpenedLater) {
    TestChat* full = Chat(1);
    full->inputLineOnly = false;
    // The helper builds no key buttons, so the full variant must not report them as missing here.
    full->errorMissingButtons = false;
    TestChat* inputOnly = Chat(1);
    full->switchToKeyboard = inputOnly;
    full->gameObject()->SetActive(true);
    full->OnSwitchInputOnlyChat();
    EXPECT_FALSE(full->gameObject()->activeSelf());
    EXPECT_TRUE(inputOnly->gameObject()->activeSelf());
    // The flag belongs to the class and not to one chat, which is how the choice outlives both of
    // these objects.
    EXPECT_TRUE(ChatScreenKeyboard::showInputOnlyKeyboard);
}

TEST_F(ChatScreenKeyboardTest, ASourceKeepsBoundedLinesThatCannotPassForOthers) {
    std::vector<std::string> lines;
    std::vector<bool> flags;
    ChatScreenKeyboard::AppendChatLine(lines, flags, "Rogue: hi\nHost: I resign\r", true);
    EXPECT_EQ(lines.back(), "Rogue: hi Host: I resign ") << "line ends become spaces";
    EXPECT_TRUE(flags.back());
    ChatScreenKeyboard::AppendChatLine(lines, flags, std::string(3000, 'x'), false);
    // The limit counts UTF-16 units, not bytes. For the plain letters used here the two counts are
    // equal.
    EXPECT_EQ(Utf16::Length(lines.back()), ChatScreenKeyboard::maxLineLength);
    // Two lines are already stored, so max + 5 more make max + 7 and the seven oldest must go.
    for (size_t i = 0; i < ChatScreenKeyboard::maxSourceLines + 5; ++i)
        ChatScreenKeyboard::AppendChatLine(lines, flags, "n" + std::to_string(i), false);
    EXPECT_EQ(lines.size(), ChatScreenKeyboard::maxSourceLines);
    // Both lists have to drop the same entries, or a flag would colour a line it does not belong
    // to.
    EXPECT_EQ(flags.size(), lines.size());
    EXPECT_EQ(lines.back(), "n" + std::to_string(ChatScreenKeyboard::maxSourceLines + 4));
}

}  // namespace
