// Text fitting: wrapping (with justification, kept and removed line feeds, character mode
// for Chinese and Korean), cutting with a suffix, shrinking to a box, paging, colours and
// the parent's scale. Texts are set in DejaVu Sans Mono at font size 10 and character
// size 1, so every character is one em of the font in world units times its advance;
// expected widths come from that advance read straight from the font file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "support/GlyphAdvance.h"
#include "support/LogCapture.h"
#include "ui/MUI_color_text.h"
#include "ui/MUI_cut_TextArea.h"
#include "ui/MUI_data.h"
#include "ui/MUI_multipage_text.h"
#include "ui/MUI_setup_FontColor.h"
#include "ui/MUI_setup_LineBreak.h"
#include "ui/MUI_setup_TextArea.h"
#include "ui/MUI_setup_TextScale.h"
#include "ui/TextSize.h"

namespace {

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Both flags are static and outlive the objects of a test. One left set would change how later
    // tests wrap, so they are cleared before and after each test.
    static void Reset() {
        Engine::Get().ResetForTests();
        MUI_data::lineBreakCH = false;
        MUI_setup_LineBreak::dontRemoveLineBreaks = false;
    }

    // The world width of one character of the monospaced font at scale 1.
    static float Char() { return static_cast<float>(GlyphAdvanceEm(dejaVuMonoFile, U'a')); }

    // A text object under a parent of `parentScale`, in `font`.
    GameObject* Text(const std::string& text, Vector3 parentScale = {1, 1, 1},
                     const char* font = "DejaVuSansMono") {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetLocalScale(parentScale);
        GameObject* go = GameObject::Create("Text");
        // The text keeps its local scale of 1 under the parent, so the parent's scale alone
        // stretches it in the world.
        go->transform()->SetParent(parent->transform(), false);
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetFont(Font::Load(font));
        mesh->SetFontSize(10);
        mesh->SetText(text);
        go->AddComponent<MeshRenderer>();
        return go;
    }
    static std::string Shown(GameObject* go) { return go->GetComponent<TextMesh>()->text(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
};

TEST_F(TextFitTest, FontWidthsAreMeasuredPerCharacterAndCached) {
    // The half-character allowances in the tables only mean something with a real advance, so the
    // test stops here without one.
    ASSERT_GT(Char(), 0.5f) << "DejaVu Sans Mono is installed";
    GameObject* go = Text("abc");
    // The widths are measured through the mesh itself, by showing sample texts in it. That is why
    // the text has to be put back afterwards.
    TextSize ts(go->GetComponent<TextMesh>());
    EXPECT_NEAR(ts.dict().at(u'a'), Char(), 1e-5);
    // The space's width comes from a difference, the width of "a a" less that of two letters.
    EXPECT_NEAR(ts.dict().at(u' '), Char(), 1e-5) << "\"a a\" minus twice \"a\"";
    EXPECT_NEAR(ts.width(), 3 * Char(), 1e-5);
    // The width is the sum over all characters and not that of the longest line, which would be 2
    // here.
    EXPECT_NEAR(ts.GetTextWidth("ab\ncd"), 4 * Char(), 1e-5) << "a line feed takes no room";
    EXPECT_EQ(Shown(go), "abc") << "the mesh shows its text again after measuring";
}

TEST_F(TextFitTest, WrappingTable) {
    // The widths end in half a character, so rounding cannot decide whether a word fits. In the
    // justified row "aa bb cc" takes 8 of 11.5, which leaves room for 3 whole spaces over two
    // gaps: the first gets two, the second one, and the line is 11 long.
    const float c = Char();
    struct Case {
        const char* name;
        const char* text;
        float width;  // in characters, parent space
        float parentX;
        bool removeLineBreaks, removeSingle;
        int leaveFirst;
        bool justify, dontRemove;
        const char* expected;
    } cases[] = {
        {"fits: untouched, line feeds kept", "ab\ncd", 10.5f, 1, true, false, 0, false, false,
         "ab\ncd"},
        {"words move to the next line", "aaa bbb ccc", 8.5f, 1, false, false, 0, false, false,
         "aaa bbb\nccc"},
        {"a word wider than the line stays whole", "aaaaaaaaaa bb", 4.5f, 1, false, false, 0,
         false, false, "aaaaaaaaaa\nbb"},
        {"all but the first line feed removed", "aaaa\nbbbb\ncccc dddd", 10.5f, 1, true, false, 1,
         false, false, "aaaa\nbbbb cccc\ndddd"},
        {"single line feeds become spaces, paragraphs stay", "aa\n\nbb\ncc dd ee ff", 9.5f, 1,
         false, true, 0, false, false, "aa\n\nbb cc dd\nee ff"},
        {"Chinese and Korean keep every line feed", "aaaa\nbbbb\ncccc dddd", 10.5f, 1, true,
         false, 0, false, true, "aaaa\nbbbb\ncccc dddd"},
        {"justified: extra spaces from the first word, the last line not stretched",
         "aa bb cc dddd", 11.5f, 1, false, false, 0, true, false, "aa   bb  cc\ndddd"},
        {"the width is in the parent's space (x 2)", "aaa bbb", 4.5f, 2, false, false, 0, false,
         false, "aaa\nbbb"},
        {"the width is in the parent's space (x 0.5)", "aaa bbb", 4.5f, 0.5f, false, false, 0,
         false, false, "aaa\nbbb"},
        {"the width is in the parent's space (x 2, fits)", "aaa bbb", 7.5f, 2, false, false, 0,
         false, false, "aaa bbb"},
    };
    for (const Case& k : cases) {
        // Each row starts from an empty scene. The flag has to be set after the reset, which
        // clears it.
        Reset();
        MUI_setup_LineBreak::dontRemoveLineBreaks = k.dontRemove;
        // Only x is scaled. With a parent of 2 the 7 characters are 14 wide in the world and a
        // width of 4.5 means 9, so the line breaks just as it does at scale 1.
        GameObject* go = Text(k.text, {k.parentX, 1, 1});
        auto* lb = go->AddComponent<MUI_setup_LineBreak>();
        lb->wantedWidth = k.width * c;
        // Removal only matters once the text is too wide: "ab\ncd" counts 4 of 10.5 characters and
        // keeps its line feed although this is set.
        lb->removeLineBreaks = k.removeLineBreaks;
        lb->removeSingleLineBreaks = k.removeSingle;
        // With 1, "aaaa\nbbbb\ncccc dddd" keeps its first line feed and loses the second. The
        // rest, "bbbb cccc dddd", is 14 characters against 10.5 and breaks again before "dddd".
        lb->leaveFirstNbreaks = k.leaveFirst;
        lb->justifyLines = k.justify;
        // Adding the component hides the renderer at once, so the unwrapped text is not seen. The
        // first frame wraps it and shows it again.
        EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled()) << "hidden until wrapped";
        Frames(1);
        EXPECT_EQ(Shown(go), k.expected) << k.name;
        EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled()) << k.name;
        // The request is used up, so later frames have nothing left to wrap.
        EXPECT_FALSE(lb->breakLine);
    }
}

TEST_F(TextFitTest, ChineseBreaksBetweenWideCharacters) {
    const double em = GlyphAdvanceEm(notoCjkFile, U'\u6D77', 2);
    // The line lengths below are counted in whole units, so they hold only if an ideograph is
    // exactly one wide.
    ASSERT_NEAR(em, 1.0, 1e-9) << "an ideograph of Noto Sans CJK SC is one em wide";
    // This switches to breaking between characters. Without it a text with no spaces would be one
    // word and stay whole.
    MUI_data::lineBreakCH = true;
    // 25 ideographs one unit wide, no spaces, a width of 10: a line breaks when the next
    // character would reach the width.
    std::string text;
    for (int i = 0; i < 25; ++i) text += "\u6D77";
    GameObject* go = Text(text, {1, 1, 1}, "NotoSansCJKsc-Regular");
    go->GetComponent<TextMesh>()->SetFontSize(10);
    auto* lb = go->AddComponent<MUI_setup_LineBreak>();
    lb->wantedWidth = 10;
    // BreakNow wraps inside the call, so no frame is needed before the check.
    lb->BreakNow();
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "\u6D77";
    std::string seven;
    for (int i = 0; i < 7; ++i) seven += "\u6D77";
    // Nine characters make 9 and a tenth would reach 10, so each line ends at nine: 25 = 9 + 9 +
    // 7.
    EXPECT_EQ(Shown(go), nine + "\n" + nine + "\n" + seven);

    // A line of mostly Latin letters is wrapped by words, even in Chinese.
    GameObject* latin = Text("aaa bbb ccc", {1, 1, 1});
    auto* lb2 = latin->AddComponent<MUI_setup_LineBreak>();
    lb2->wantedWidth = 8.5f * Char();
    lb2->BreakNow();
    EXPECT_EQ(Shown(latin), "aaa bbb\nccc");
}

TEST_F(TextFitTest, TextChangedWrapsAgainAndARescaledParentRebuildsTheCache) {
    const float c = Char();
    GameObject* go = Text("aaa bbb");
    auto* lb = go->AddComponent<MUI_setup_LineBreak>();
    lb->wantedWidth = 8.5f * c;
    // 7 characters fit into 8.5, so the first wrap leaves the text as it is and the widths are now
    // cached for scale 1.
    Frames(1);
    EXPECT_EQ(Shown(go), "aaa bbb");
    go->GetComponent<TextMesh>()->SetText("aaa bbb ccc");
    // The message wraps within the call. The longer text has 11 characters, and the third word
    // moves down.
    go->SendMessage("TextChanged");
    EXPECT_EQ(Shown(go), "aaa bbb\nccc");
    // At half the scale each character is half as wide in the world. Widths cached at scale 1
    // would no longer fit, so the changed scale has to be noticed at the next wrap.
    go->transform()->parent()->SetLocalScale({0.5f, 1, 1});
    go->GetComponent<TextMesh>()->SetText("aaa bbb ccc ddd eee");
    go->SendMessage("BreakNow");
    EXPECT_FLOAT_EQ(lb->lastScale, 0.5f);
    EXPECT_NEAR(lb->ts->dict().at(u'a'), 0.5f * c, 1e-5) << "widths measured again";
    // Width and characters shrink together, so a line still holds 8.5 characters, two words of
    // three and a space.
    EXPECT_EQ(Shown(go), "aaa bbb\nccc ddd\neee");
}

TEST_F(TextFitTest, RemovingLineBreaks) {
    // The second argument is the number of line feeds to leave, counted from the start. The third
    // one becomes a space.
    EXPECT_EQ(TextSize::RemoveLineBreaks("a\nb\nc\nd", 2), "a\nb\nc d");
    EXPECT_EQ(TextSize::RemoveLineBreaks("a\nb", 0), "a b");
    // The leading line feed does not use up the one to be left: that is the one between a and b,
    // so only the one between c and d becomes a space.
    EXPECT_EQ(TextSize::RemoveSingleLineBreaks("\na\nb\n\nc\nd\n", 1), "\na\nb\n\nc d\n")
        << "first and last characters and double breaks stay; the first single one too";
}

TEST_F(TextFitTest, CuttingTable) {
    // The suffix is taken off the room first: 6.5 - 3 leaves 3.5 and so three letters, while 3.5 -
    // 3 leaves half a character and only the suffix is shown. An empty text gets no suffix.
    const float c = Char();
    struct Case {
        const char* name;
        const char* text;
        float W;  // in characters at scale 1
        float parentX;
        const char* expected;
    } cases[] = {
        {"fits", "abcdef", 6.5f, 1, "abcdef"},
        {"as many leading characters as fit beside the suffix", "abcdefghij", 6.5f, 1,
         "abc..."},
        {"not even one character fits", "abcdefghij", 3.5f, 1, "..."},
        {"empty", "", 2, 1, ""},
        {"the area is in the parent's space (x 2)", "abcdefghij", 6.5f, 2, "abc..."},
        {"the area is in the parent's space (x 2, fits)", "abcdef", 6.5f, 2, "abcdef"},
    };
    for (const Case& k : cases) {
        Reset();
        GameObject* go = Text(k.text, {k.parentX, 1, 1});
        auto* cut = go->AddComponent<MUI_cut_TextArea>();
        // W is in the parent's space, so the parent's scale of 2 widens text and area alike and
        // the same letters remain.
        cut->W = k.W * c;
        Frames(1);
        EXPECT_EQ(Shown(go), k.expected) << k.name;
    }
    // A new text is cut on "TextChanged".
    GameObject* go = Text("ab");
    // "ab" fits at first and shows no suffix. The longer text then has 4.5 - 3 = 1.5 characters of
    // room, enough for one letter.
    go->AddComponent<MUI_cut_TextArea>()->W = 4.5f * c;
    Frames(1);
    go->GetComponent<TextMesh>()->SetText("abcdefgh");
    go->SendMessage("TextChanged");
    EXPECT_EQ(Shown(go), "a...");
}

TEST_F(TextFitTest, ShrinkingToTheBoxOnTheThirdFrame) {
    const float c = Char();
    GameObject* probe = Text("abcd");
    // The height depends on the font, so it is measured once from an unscaled text. The first
    // reset below removes the probe, but the number stays valid.
    const float height = probe->GetComponent<MeshRenderer>()->bounds().size().y;
    ASSERT_GT(height, 0);
    // The text is 4 characters wide and 1 height high, so the factor is the smaller of W / 4 and
    // H, and at most 1. With W 2 and H 0.25 that is the smaller of 0.5 and 0.25.
    struct Case {
        const char* name;
        float W, H;  // W in characters, H in text heights
        Vector3 parent;
        float factor;
    } cases[] = {
        {"fits", 5, 2, {1, 1, 1}, 1},
        {"too wide", 2, 2, {1, 1, 1}, 0.5f},
        {"too high", 5, 0.25f, {1, 1, 1}, 0.25f},
        {"both: the smaller factor", 2, 0.25f, {1, 1, 1}, 0.25f},
        {"the box is in the parent's space", 2, 2, {2, 1, 1}, 0.5f},
    };
    for (const Case& k : cases) {
        Reset();
        GameObject* go = Text("abcd", k.parent);
        go->transform()->SetLocalScale({1, 1, 1});
        auto* area = go->AddComponent<MUI_setup_TextArea>();
        area->W = k.W * c;
        area->H = k.H * height;
        // Two frames must pass without a change. The scale is set by the third.
        Frames(2);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << k.name << ": not before the third frame";
        Frames(1);
        EXPECT_NEAR(go->transform()->localScale().x, k.factor, 1e-4) << k.name;
        // One factor serves both axes, so a text that is only too wide also gets lower and keeps
        // its proportions.
        EXPECT_NEAR(go->transform()->localScale().y, k.factor, 1e-4) << k.name;
    }
    // A text change shrinks again from the authored scale, once.
    GameObject* go = Text("abcd");
    auto* area = go->AddComponent<MUI_setup_TextArea>();
    area->W = 2 * c;
    // Ample height, so that the width alone decides the factor.
    area->H = 10 * height;
    Frames(3);
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4);
    go->GetComponent<TextMesh>()->SetText("abcdefgh");
    // 8 characters into 2 give 0.25 of the authored scale. Starting from the shrunken 0.5 instead
    // would make the text smaller each time it changes.
    go->SendMessage("TextChanged");
    Frames(3);
    EXPECT_NEAR(go->transform()->localScale().x, 0.25f, 1e-4);
    // A scale set from outside must survive, which shows that the calculation does not run on
    // every frame.
    go->transform()->SetLocalScale({3, 3, 3});
    Frames(5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3) << "no calculation without a change";
}

TEST_F(TextFitTest, TextScaleUndoesUnequalParentScales) {
    GameObject* go = Text("a", {4, 2, 1});
    // The world scale is now 1 x 4 by 0.5 x 2, so the letters are four times too wide.
    go->transform()->SetLocalScale({1, 0.5f, 1});
    auto* ts = go->AddComponent<MUI_setup_TextScale>();
    Frames(1);
    // The height leads and x follows it: 0.5 x 2 / 4 = 0.25, which makes the world scale 1 on both
    // axes.
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f * 2 / 4, 1e-6);
    EXPECT_NEAR(go->transform()->localScale().y, 0.5f, 1e-6);
    // CalculateAuto chooses the size itself: y becomes 0.2 whatever it was, and x follows by the
    // same rule to 0.1, so both are 0.4 in the world. It also sets the font size and the character
    // size.
    ts->CalculateAuto();
    EXPECT_NEAR(go->transform()->localScale().x, 0.2f * 2 / 4, 1e-6);
    EXPECT_NEAR(go->transform()->localScale().y, 0.2f, 1e-6);
    EXPECT_EQ(go->GetComponent<TextMesh>()->fontSize(), 30);
    EXPECT_FLOAT_EQ(go->GetComponent<TextMesh>()->characterSize(), 1);
}

TEST_F(TextFitTest, Colours) {
    GameObject* a = Text("a");
    a->AddComponent<MUI_color_text>()->type = eColorText::button;
    GameObject* b = Text("b");
    b->AddComponent<MUI_color_text>()->type = eColorText::onPaper;
    GameObject* f = Text("f");
    // The font colour is written into the renderer's material, so the text needs a material before
    // the component starts.
    f->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("GUI/Text Shader"));
    f->GetComponent<TextMesh>()->SetColor(Color{0.5f, 0.25f, 1, 1});
    f->AddComponent<MUI_setup_FontColor>();
    Frames(1);
    Color button = a->GetComponent<TextMesh>()->color();
    // The channels are given in steps of 255, so the expected values are divided by 255 to get the
    // 0 to 1 range of Color.
    EXPECT_NEAR(button.r, 231 / 255.0f, 1e-6);
    EXPECT_NEAR(button.g, 1, 1e-6);
    EXPECT_NEAR(button.b, 212 / 255.0f, 1e-6);
    EXPECT_NEAR(button.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(b->GetComponent<TextMesh>()->color().a, 0);
    Color own = f->GetComponent<MeshRenderer>()->material()->GetColor("_Color");
    // The green of 0.25 differs from the other channels, so a mixed-up order would show.
    EXPECT_FLOAT_EQ(own.g, 0.25f);
}

class PagingTest : public TextFitTest {
protected:
    // Builds the text with its wrapper and its pager. It has to be called again after a reset,
    // because the pointers kept here then name objects that are gone.
    void Make(int maxLines) {
        go = Text("");
        // The width is far beyond the short texts used here, so only their own line feeds make
        // lines, unless a test lowers it.
        go->AddComponent<MUI_setup_LineBreak>()->wantedWidth = 1000;
        pages = go->AddComponent<MUI_multipage_text>();
        pages->maxLines = maxLines;
        next = GameObject::Create("Next");
        prev = GameObject::Create("Prev");
        close = GameObject::Create("Close");
        pages->buttonNext = next;
        pages->buttonPrev = prev;
        pages->buttonClose = close;
        // One frame lets the components start before a text is given.
        Frames(1);
    }
    GameObject* go = nullptr;
    MUI_multipage_text* pages = nullptr;
    GameObject *next = nullptr, *prev = nullptr, *close = nullptr;
};

TEST_F(PagingTest, PagesWithButtons) {
    Make(3);
    // Five lines at three to a page make two pages. The first offers Next but neither Prev nor
    // Close, and Close waits for the last page.
    go->SendMessage("PrepareText", std::string("l1\nl2\nl3\nl4\nl5"));
    EXPECT_EQ(Shown(go), "l1\nl2\nl3");
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(prev->activeSelf());
    go->SendMessage("Next");
    EXPECT_EQ(Shown(go), "l4\nl5");
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(prev->activeSelf());
    pages->Prev();
    EXPECT_EQ(Shown(go), "l1\nl2\nl3");
    // At the end, Next closes only when asked to.
    pages->Next();
    // This call is made on the last page already. Without closeOnEnd it does nothing and the text
    // stays.
    pages->Next();
    EXPECT_TRUE(go->activeSelf());
    pages->closeOnEnd = true;
    // With closeOnEnd the same call deactivates the text object.
    pages->Next();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PagingTest, PageBreaksBlankEdgesAndCentring) {
    // A tag or a blank line is not shown but still uses up a line of its page. In the second row
    // the break and "c" fill the two lines of page two, so "d" gets a page of its own. In the
    // third the blank is line three of page one and "c" starts the next.
    struct Case {
        const char* name;
        const char* text;
        int maxLines;
        std::vector<std::string> pages;
    } cases[] = {
        {"a page break ends the page", "a\n<page_break>\nb\nc", 3, {"a", "b\nc"}},
        {"a page break that opens a page gives no blank line", "a\nb\n <page_break>\nc\nd", 2,
         {"a\nb", "c", "d"}},
        {"blank first and last lines are skipped", "a\nb\n  \nc", 3, {"a\nb", "c"}},
    };
    for (const Case& k : cases) {
        Reset();
        Make(k.maxLines);
        pages->PrepareText(k.text);
        for (size_t i = 0; i < k.pages.size(); ++i) {
            EXPECT_EQ(Shown(go), k.pages[i]) << k.name << ", page " << i;
            // After the last page this call has no effect, as closeOnEnd is not set.
            pages->Next();
        }
    }

    Reset();
    Make(3);
    // The place is set after the first frame has run, so the pager has to remember it when the
    // text is prepared or later, not at its start.
    go->transform()->SetLocalPosition({2, 1, 0});
    // The tag centres the whole page it stands on, whichever line carries it, and is cut out. The
    // space before it stays, hence "y " below.
    pages->PrepareText("x\ny <center>\nz\nw");
    auto* mesh = go->GetComponent<TextMesh>();
    EXPECT_EQ(Shown(go), "x\ny \nz");
    EXPECT_EQ(mesh->anchor(), TextAnchor::UpperCenter);
    EXPECT_EQ(mesh->alignment(), TextAlignment::Center);
    // A centred page moves to x 0 of its parent.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    // The next page has no tag, so the anchor and the place have to be put back and must not carry
    // over.
    pages->Next();
    EXPECT_EQ(Shown(go), "w");
    EXPECT_EQ(mesh->anchor(), TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2) << "the remembered place";
}

TEST_F(PagingTest, LongTextIsWrappedBeforePaging) {
    const float c = Char();
    Make(2);
    go->GetComponent<MUI_setup_LineBreak>()->wantedWidth = 8.5f * c;
    // A text turned by 30 degrees has a different extent along x, which would spoil the measured
    // widths. The wrapping therefore turns it upright and afterwards back.
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    // Each line holds 7 of 8.5 characters, so the six words make three lines: two on the first
    // page and one on the second. Paging has to count the wrapped lines, as the text itself has no
    // line feed.
    pages->PrepareText("aaa bbb ccc ddd eee fff");
    EXPECT_EQ(Shown(go), "aaa bbb\nccc ddd") << "wrapped upright";
    pages->Next();
    EXPECT_EQ(Shown(go), "eee fff");
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30, 1e-3) << "turned back";
}

}  // namespace
