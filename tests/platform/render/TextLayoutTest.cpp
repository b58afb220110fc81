#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMesh.h"

class TextLayoutTest : public RenderTest {};

// What the renderer draws (each line from the layout's pen positions, each glyph's room
// ending at its pen plus its advance) is exactly as wide as the text mesh's measured box.
TEST_F(TextLayoutTest, DrawnLinesAreAsWideAsTheMeasuredBox) {
    struct Case {
        const char* font;
        const char* text;
    };
    const Case cases[] = {
        {"DejaVuSans", "Harbour <size=26>AVAV</size>To\tWAVE\n<b>Gold</b> <size=7.5>LT</size>AV"},
        {"DejaVuSans", "Корабль <size=20>Жук</size>ЖАВ\n<color=#ff0000>Привет</color>, мир"},
        {"NotoSansCJKsc-Regular", "海港<size=30>城镇</size>贸易\n<size=8>货物</size>便宜的地方买进"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto font = Font::Load(c.font);
        ASSERT_NE(font, nullptr) << c.font << " is installed";
        GameObject* go = GameObject::Create("Label");
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetFont(font);
        mesh->SetCharacterSize(1);
        mesh->SetText(c.text);
        const float measured = mesh->localBounds().size().x;

        FontMetrics metrics(font, float(font->fontSize()));
        const auto lines = TextLayout(metrics, {mesh->tabSize(), true}).Lay(detail::CodePoints(c.text));
        ASSERT_EQ(lines.size(), 2u);
        float drawn = 0;
        for (const TextLayout::Line& line : lines) {
            ASSERT_FALSE(line.glyphs.empty());
            for (size_t i = 1; i < line.glyphs.size(); ++i)
                EXPECT_GT(line.glyphs[i].pen, line.glyphs[i - 1].pen) << "glyph " << i;
            const TextLayout::Glyph& last = line.glyphs.back();
            EXPECT_FLOAT_EQ(line.width, last.pen + last.advance);
            drawn = std::max(drawn, last.pen + last.advance);
        }
        EXPECT_FLOAT_EQ(drawn * mesh->characterSize() / 10, measured);
        // No tag is laid out as text.
        for (const auto& line : lines)
            for (const auto& g : line.glyphs) EXPECT_NE(g.code, U'<');
    }
}

TEST_F(TextLayoutTest, PlacesGlyphsByAdvanceKerningAndSize) {
    auto font = Font::Load("DejaVuSans");
    ASSERT_NE(font, nullptr);
    FontMetrics m(font, 20);
    const TextLayout rich(m, {4, true});
    const float a = m.Advance(U'A'), v = m.Advance(U'V'), kern = m.Kerning(U'A', U'V');
    ASSERT_LT(kern, 0);

    // Kerning moves the second glyph of a pair.
    auto line = rich.Lay(U"AV")[0];
    ASSERT_EQ(line.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(line.glyphs[1].pen, a + kern);
    EXPECT_FLOAT_EQ(line.width, a + kern + v);

    // DEL and other control characters take no room, are not laid out and break the pair.
    for (const char32_t* text : {U"A\x7FV", U"A\rV"}) {
        line = rich.Lay(text)[0];
        ASSERT_EQ(line.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(line.glyphs[1].pen, a);
        EXPECT_FLOAT_EQ(line.width, a + v);
    }

    // A size tag scales what follows; neighbours of two sizes are not kerned.
    line = rich.Lay(U"A<size=40>V</size>A")[0];
    ASSERT_EQ(line.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(line.glyphs[1].scale, 2);
    EXPECT_FLOAT_EQ(line.glyphs[1].pen, a);
    EXPECT_FLOAT_EQ(line.glyphs[2].pen, a + 2 * v);
    EXPECT_FLOAT_EQ(line.glyphs[2].scale, 1);

    // A tab is tabSize spaces; without rich text a tag is text.
    line = rich.Lay(U"\tA")[0];
    EXPECT_FLOAT_EQ(line.glyphs[1].pen, 4 * m.Advance(U' '));
    const auto plain = TextLayout(m, {}).Lay(U"<b>\n\tA");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(plain[1].glyphs[1].pen, 0);

    // Measuring walks the same lines.
    const auto extent = rich.Measure(U"AV\nA<size=40>V</size>A\n");
    EXPECT_EQ(extent.lines, 3);
    EXPECT_FLOAT_EQ(extent.width, a + 2 * v + a);
    EXPECT_EQ(rich.Lay(U"").size(), 1u);
}
