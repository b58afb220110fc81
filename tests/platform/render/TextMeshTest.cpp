/*
 * Pins down how fonts are loaded and measured, and how a text mesh turns those measurements into
 * its box. The FontRecord tests go through Font::Load and compare FontMetrics at several pixel
 * sizes. The TextMeshLayout tests share one label: they set text or a setting on the TextMesh and
 * at once read the box back from it or from the MeshRenderer beside it. Box sizes are compared
 * with FontMetrics at the same pixel size or with an earlier measurement, so glyph widths are not
 * written down as numbers. The tag parser needs just a string and a size stack and is tested
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string_view>
#include <vector>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
// The test copies this file into its assets folder, so the font has to be installed at exactly
// this path; copy_file throws when it is not there.
constexpr const char* dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

class FontRecord : public RenderTest {};

TEST_F(FontRecord, LoadsDejaVuAndAssetFontsOncePerName) {
    auto sans = Font::Load("DejaVuSans");
    ASSERT_NE(sans, nullptr);
    // Compares pointers, so the second load has to return the very same font object.
    EXPECT_EQ(Font::Load("DejaVuSans"), sans);
    EXPECT_EQ(sans->unitsPerEm(), 2048);
    EXPECT_TRUE(sans->HasCharacter(U'ż'));
    EXPECT_TRUE(sans->HasCharacter(U'Ж'));
    EXPECT_FALSE(sans->HasCharacter(U'中'));
    EXPECT_EQ(sans->material()->shader(), "GUI/Text Shader");

    std::filesystem::create_directories(Assets() / "Fonts");
    // The same font file under a second name: it has to give a separate Font object, yet equal
    // advances prove that the copy in the assets folder was really read.
    std::filesystem::copy_file(dejaVuSans, Assets() / "Fonts" / "Custom.ttf");
    WriteAsset("Fonts/Broken.ttf", "not a font");
    auto custom = Font::Load("Custom");
    ASSERT_NE(custom, nullptr);
    EXPECT_NE(custom, sans);
    EXPECT_EQ(custom->Advance(U'W'), sans->Advance(U'W'));

    // A text file, an absent font, a name that climbs out of its folder and an empty name. The log
    // is cleared for each, so every one of them has to report its own error.
    for (const char* bad : {"Broken", "NoSuchFont", "DejaVu/../../../etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        errors.clear();
        EXPECT_EQ(Font::Load(bad), nullptr);
        EXPECT_FALSE(errors.empty());
    }

    // A file that begins as a font but is none is found out when the face is first read:
    // logged once, and the font measures nothing.
    WriteAsset("Fonts/Truncated.ttf", std::string("\0\1\0\0", 4) + "cut off");
    errors.clear();
    // The four bytes 0, 1, 0, 0 are the TrueType signature. They are enough for Load to return a
    // font, while Broken.ttf, which lacks them, is refused at once.
    auto truncated = Font::Load("Truncated");
    ASSERT_NE(truncated, nullptr);
    EXPECT_TRUE(errors.empty());
    // This first read opens the face and fails. The three reads after it meet the same failure and
    // must stay silent, which is why the log ends with one line and not four.
    EXPECT_EQ(truncated->Advance(U'W'), 0);
    EXPECT_FALSE(truncated->HasCharacter(U'W'));
    EXPECT_EQ(truncated->lineHeight(), 0);
    EXPECT_EQ(truncated->face(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Truncated.ttf is not a scalable font"), std::string::npos) << errors[0];
}

TEST_F(FontRecord, MetricsScaleWithThePixelSizeAndApplyKerning) {
    auto sans = Font::Load("DejaVuSans");
    ASSERT_NE(sans, nullptr);
    FontMetrics em(sans, 2048);  // one pixel per font unit
    FontMetrics small(sans, 16);
    // At 16 pixels a font unit is 16 / 2048 = 1/128 pixel, so a glyph of 1024 units would be 8
    // pixels wide. Fractions are kept, not rounded to whole pixels.
    EXPECT_FLOAT_EQ(small.Advance(U'W'), em.Advance(U'W') * 16 / 2048);
    EXPECT_FLOAT_EQ(small.lineHeight(), sans->lineHeight() * 16.0f / 2048);
    EXPECT_GT(small.ascent(), 0);
    EXPECT_GT(small.descent(), 0);
    // Descent is a positive distance below the baseline, so the two are added to get the full
    // extent.
    EXPECT_FLOAT_EQ(small.ascent() + small.descent(), (sans->ascent() + sans->descent()) * 16.0f / 2048);

    EXPECT_LT(em.TextWidth("iiii"), em.TextWidth("WWWW"));
    EXPECT_LT(em.Kerning(U'A', U'V'), 0);
    EXPECT_FLOAT_EQ(em.TextWidth("AV"), em.Advance(U'A') + em.Advance(U'V') + em.Kerning(U'A', U'V'));
    // Widest line; a carriage return takes no room and breaks the pair.
    EXPECT_FLOAT_EQ(em.TextWidth("AV\nW"), em.TextWidth("AV"));
    EXPECT_FLOAT_EQ(em.TextWidth("A\rV"), em.Advance(U'A') + em.Advance(U'V'));
    // UTF-8 is measured by code point: two bytes of "ż" are one glyph.
    EXPECT_FLOAT_EQ(em.TextWidth("ż"), em.Advance(U'ż'));
    // This character lies beyond the 16-bit range and takes four bytes in UTF-8, but still counts
    // as one glyph.
    EXPECT_FLOAT_EQ(em.TextWidth("𝄞"), em.Advance(U'𝄞'));
    // Metrics without a font can be built and used; they measure zero.
    EXPECT_EQ(FontMetrics(nullptr, 12).TextWidth("abc"), 0);
}

class TextMeshLayout : public RenderTest {
protected:
    void SetUp() override {
        // Has to come first: it resets the engine, and the label must be created in the fresh
        // world.
        RenderTest::SetUp();
        font = Font::Load("DejaVuSans");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with go,
        // text and renderer still null.
        ASSERT_NE(font, nullptr);
        go = GameObject::Create("Label");
        text = go->AddComponent<TextMesh>();
        renderer = go->AddComponent<MeshRenderer>();
        text->SetFont(font);
    }
    // Leaves the measured string set on the label, so later reads see the last one measured. The
    // result is in world units and includes the object's scale.
    float Width(const std::string& s) {
        text->SetText(s);
        return renderer->bounds().size().x;
    }
    // The text's drawn width in pixels at size 13, character size 1: 10 pixels a unit.
    float Pixels(float units) { return units * 10; }

    std::shared_ptr<Font> font;
    GameObject* go = nullptr;
    TextMesh* text = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(TextMeshLayout, BoxFollowsTheGlyphMetricsAtOnce) {
    FontMetrics m(font, 13);
    EXPECT_EQ(renderer->bounds().size(), Vector3::zero);  // empty text
    text->SetText("WWWW");
    // No frame has run: the box is already measured.
    EXPECT_FLOAT_EQ(Pixels(renderer->bounds().size().x), m.TextWidth("WWWW"));
    EXPECT_FLOAT_EQ(Pixels(renderer->bounds().size().y), m.lineHeight());
    EXPECT_LT(Width("iiii"), Width("WWWW"));

    // The comma expression sets the text first and then reads the height of a single line.
    float one = (text->SetText("Ship"), renderer->bounds().size().y);
    text->SetText("Ship\nHarbour");
    EXPECT_FLOAT_EQ(renderer->bounds().size().y, 2 * one);
    // The box is as wide as its widest line, here the second.
    EXPECT_FLOAT_EQ(Pixels(renderer->bounds().size().x), m.TextWidth("Harbour"));

    EXPECT_LT(Width("AV"), Width("A") + Width("V"));  // kerning

    // Non-ASCII letters are measured glyph by glyph.
    EXPECT_FLOAT_EQ(Pixels(Width("ż")), m.Advance(U'ż'));
    EXPECT_FLOAT_EQ(Pixels(Width("Zażółć gęślą")), m.TextWidth("Zażółć gęślą"));
    EXPECT_FLOAT_EQ(Pixels(Width("Ж")), m.Advance(U'Ж'));
    EXPECT_GT(Width("Привет, мир"), Width("Привет"));

    // A tab is tabSize spaces.
    text->SetTabSize(2);
    EXPECT_FLOAT_EQ(Pixels(Width("\t")), 2 * m.Advance(U' '));
}

TEST_F(TextMeshLayout, SizeSettingsScaleTheBoxByTheTenPixelsPerUnitRule) {
    text->SetText("Gold");
    Vector3 base = text->localBounds().size();
    FontMetrics m13(font, 13);
    EXPECT_FLOAT_EQ(base.x, m13.TextWidth("Gold") / 10);
    text->SetFontSize(26);
    EXPECT_FLOAT_EQ(text->localBounds().size().x, 2 * base.x);
    text->SetCharacterSize(0.5f);
    // The two settings cancel out: twice the font size times half the character size is the first
    // width again.
    EXPECT_FLOAT_EQ(text->localBounds().size().x, base.x);
    text->SetLineSpacing(1.5f);
    // Line spacing scales the height of even a single line and leaves the width alone.
    EXPECT_FLOAT_EQ(text->localBounds().size().y, 1.5f * base.y);
    EXPECT_FLOAT_EQ(text->localBounds().size().x, base.x);

    // The world box carries the object's scale; the local box does not.
    go->transform()->SetLocalScale({2, 3, 1});
    EXPECT_FLOAT_EQ(renderer->bounds().size().x, 2 * base.x);
    EXPECT_FLOAT_EQ(text->bounds().size().y, 3 * 1.5f * base.y);
    EXPECT_FLOAT_EQ(text->localBounds().size().x, base.x);
}

TEST_F(TextMeshLayout, AnchorPlacesTheBoxAroundTheOrigin) {
    // Two lines, so that the middle anchors have to halve the whole block and not one line's
    // height.
    text->SetText("Anchor\ntwo");
    Vector3 size = text->localBounds().size();
    float w = size.x, h = size.y;
    // Left and top edge of the box relative to the object. UpperLeft has both at 0, so the text
    // runs right and down from the origin; LowerRight has -w and h, so it ends there.
    struct Case {
        TextAnchor anchor;
        float minX, maxY;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},         {TextAnchor::UpperCenter, -w / 2, 0},
        {TextAnchor::UpperRight, -w, 0},       {TextAnchor::MiddleLeft, 0, h / 2},
        {TextAnchor::MiddleCenter, -w / 2, h / 2}, {TextAnchor::MiddleRight, -w, h / 2},
        {TextAnchor::LowerLeft, 0, h},         {TextAnchor::LowerCenter, -w / 2, h},
        {TextAnchor::LowerRight, -w, h},
    };
    // A position away from the origin shows that the anchor offset is added to it: with UpperRight
    // the left edge is at 5 - w and the top at 1.
    go->transform()->SetPosition({5, 1, 0});
    text->SetOffsetZ(-0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->SetAnchor(c.anchor);
        Bounds b = renderer->bounds();
        EXPECT_NEAR(b.min().x, 5 + c.minX, 1e-5f);
        EXPECT_NEAR(b.max().y, 1 + c.maxY, 1e-5f);
        EXPECT_NEAR(b.size().x, w, 1e-5f);
        EXPECT_NEAR(b.center.z, -0.5f, 1e-6f);
    }
    // Alignment moves lines inside the box, not the box.
    text->SetAlignment(TextAlignment::Right);
    // The loop ended on LowerRight, so the left edge must still be at 5 - w.
    EXPECT_NEAR(renderer->bounds().min().x, 5 - w, 1e-5f);
}

TEST_F(TextMeshLayout, RichTextTagsAreNotMeasured) {
    float plain = Width("Hi there");
    EXPECT_FLOAT_EQ(Width("<color=#ff0000>Hi</color> <b>there</b>"), plain);
    EXPECT_FLOAT_EQ(Width("<i>Hi</i> <material=1>there</material>"), plain);
    // <size> scales what it encloses.
    EXPECT_FLOAT_EQ(Width("<size=26>Hi</size> there"), plain + Width("Hi"));
    // Not tags: unknown names, unclosed brackets, and everything with rich text off.
    EXPECT_GT(Width("<foo>Hi there"), plain);
    // Without its closing bracket the tag is measured as ordinary letters.
    EXPECT_GT(Width("<color=#ff0000 Hi there"), plain);
    text->SetRichText(false);
    EXPECT_GT(Width("<b>Hi there</b>"), plain);
}

// The tag rule that the window's text drawing shares with measuring: where a tag ends,
// what is text, and the size stack relative to a base size of 13.
TEST(TextMeshRichText, TagsEndAtTheirBracketAndOnlySizeTagsMoveTheStack) {
    constexpr size_t outsideTag = std::u32string_view::npos;
    // One call of the parser: at is the index where a tag is looked for, close the index of its
    // closing bracket, and sizes the stack afterwards, as multiples of the base size. For
    // <size=26> with base 13, 26 / 13 = 2 is pushed on top of 1.
    struct Row { const char32_t* text; size_t at; size_t close; std::vector<float> sizes; };
    const Row rows[] = {
        {U"<b>x", 0, 2, {1}},
        {U"a</i>", 1, 4, {1}},
        {U"<color=#ff0000>x", 0, 14, {1}},
        {U"<material=12>", 0, 12, {1}},
        {U"<size=26>x", 0, 8, {1, 2}},
        {U"<size=6.5>", 0, 9, {1, 0.5f}},
        {U"</size>", 0, 6, {1}},             // the text's own size stays
        {U"a<b>", 0, outsideTag, {1}},             // no tag starts at a letter
        {U"<color=>x", 0, outsideTag, {1}},
        {U"<material=x>", 0, outsideTag, {1}},
        {U"<size=abc>x", 0, outsideTag, {1}},
        {U"<size=0>x", 0, outsideTag, {1}},
        {U"<size=-3>x", 0, outsideTag, {1}},
        {U"<foo>", 0, outsideTag, {1}},
        {U"<b\n>", 0, outsideTag, {1}},            // a tag never spans lines
        {U"<b", 0, outsideTag, {1}},
    };
    for (size_t k = 0; k < std::size(rows); ++k) {
        const Row& r = rows[k];
        // Each row starts with just the text's own size, so a refused tag shows as an untouched
        // stack.
        std::vector<float> sizes{1};
        EXPECT_EQ(TextMesh::RichTextTag(r.text, r.at, 13, sizes), r.close) << "row " << k;
        EXPECT_EQ(sizes, r.sizes) << "row " << k;
    }
    // With an enclosing size below it, the closing tag does pop the 2, unlike the row above where
    // the single entry stays.
    std::vector<float> nested{1, 2};
    EXPECT_EQ(TextMesh::RichTextTag(U"</size>", 0, 13, nested), 6u);
    EXPECT_EQ(nested, std::vector<float>{1});
}

TEST_F(TextMeshLayout, DefaultFontAndContentFieldsAreMeasured) {
    auto* bare = GameObject::Create("Bare")->AddComponent<TextMesh>();
    bare->SetText("Gold");
    // The mesh reports the font that was set, here none, although it measures with a default as
    // wide as DejaVuSans.
    EXPECT_EQ(bare->font(), nullptr);
    text->SetText("Gold");
    EXPECT_FLOAT_EQ(bare->localBounds().size().x, text->localBounds().size().x);

    // In the raw string \n stays two characters, which the JSON reader turns into the line break.
    WriteAsset("Scenes/Labels.scene.json", R"({"objects": [
        {"name": "Title", "components": [
            {"type": "TextMesh", "text": "Two\nlines", "font": "DejaVuSans-Bold",
             "fontSize": 20, "characterSize": 0.5, "anchor": 4},
            {"type": "MeshRenderer"}]}]})");
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Labels"));
    GameObject* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    auto* loaded = title->GetComponent<TextMesh>();
    ASSERT_NE(loaded->font(), nullptr);
    EXPECT_EQ(loaded->font()->name(), "DejaVuSans-Bold");
    FontMetrics bold(loaded->font(), 20);
    Bounds b = title->GetComponent<MeshRenderer>()->bounds();
    // Character size 0.5 at ten pixels a unit makes a pixel 0.5 / 10 = 0.05 units.
    EXPECT_FLOAT_EQ(b.size().x, bold.TextWidth("lines") * 0.05f);
    EXPECT_FLOAT_EQ(b.size().y, 2 * bold.lineHeight() * 0.05f);
    EXPECT_NEAR(b.center.x, 0, 1e-6f);  // middle centre
    EXPECT_TRUE(errors.empty());
}
