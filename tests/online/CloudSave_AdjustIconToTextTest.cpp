// Tests of the icon placed beside a text: right or left of the text's drawn bounds with a
// margin in interface units, once the text has been laid out; an icon or text without a
// renderer stays where it is.
#include <gtest/gtest.h>

#include "online/CloudSave_AdjustIconToText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_data.h"

namespace {

// Makes a drawn text at (x, 1, 2). The icons in these tests are such texts as well, because the
// placement needs the renderer bounds of both objects.
GameObject* Text(const std::string& name, const std::string& text, float x) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<TextMesh>()->SetText(text);
    go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({x, 1, 2});
    return go;
}

class AdjustIconToTextTest : public ::testing::Test {
protected:
    void SetUp() override { TestResets::RunAll(); }
    void TearDown() override {
        // The scale is static and outlives the test, so the 2 set below must not reach later
        // tests.
        MUI_data::scale = 1;
        TestResets::RunAll();
    }
};

TEST_F(AdjustIconToTextTest, TheIconGoesBesideTheTextsBoundsWithItsScaledMarginOnceTheTextIsLaidOut) {
    // A scale of 2 turns the margin of 0.5 into 1 unit, the 1 in the expected position below.
    MUI_data::scale = 2;
    for (bool toRight : {true, false}) {
        SCOPED_TRACE(toRight ? "right" : "left");
        GameObject* text = Text("Email", "player@example.org", 3);
        GameObject* iconObject = Text("Icon", "X", -7);
        // Height and depth differ from the text's 1 and 2, so the checks show that only x is
        // changed.
        iconObject->transform()->SetPosition({-7, 5, 6});
        auto* icon = iconObject->AddComponent<CloudSave_AdjustIconToText>();
        icon->textObject = text;
        icon->toRight = toRight;
        icon->margin = 0.5f;
        // The first frame lays the text out, and only then are its bounds worth reading; the
        // icon's position is checked after a second frame.
        Engine::Get().RunFrame(1.0f / 60);
        const Bounds t = text->GetComponent<MeshRenderer>()->bounds();
        const float halfIcon = iconObject->GetComponent<MeshRenderer>()->bounds().extents.x;
        ASSERT_GT(t.extents.x, halfIcon) << "the text is drawn wider than the icon";
        Engine::Get().RunFrame(1.0f / 60);
        const Vector3 at = iconObject->transform()->position();
        // Centre to centre: half the text, half the icon and the margin. With a text centred at 3,
        // half widths of 2 and 0.25 and a margin of 1, the icon lands at 6.25 on the right or
        // -0.25 on the left.
        const float expected = toRight ? t.center.x + t.extents.x + halfIcon + 1 : t.center.x - t.extents.x - halfIcon - 1;
        EXPECT_NEAR(at.x, expected, 1e-4f);
        EXPECT_FLOAT_EQ(at.y, 5);
        EXPECT_FLOAT_EQ(at.z, 6);
    }
}

TEST_F(AdjustIconToTextTest, WithoutATextObjectTheParentIsTheTextAndWithoutRenderersNothingMoves) {
    GameObject* parent = Text("Line", "a long line of text", 0);
    GameObject* iconObject = Text("Icon", "X", 0);
    iconObject->transform()->SetParent(parent->transform(), true);
    iconObject->AddComponent<CloudSave_AdjustIconToText>()->toRight = true;
    GameObject* bare = GameObject::Create("Bare");
    // This icon has a renderer itself; what is missing is the one on its parent.
    GameObject* lone = Text("Lone", "X", 4);
    lone->transform()->SetParent(bare->transform(), true);
    lone->AddComponent<CloudSave_AdjustIconToText>();
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_GT(iconObject->transform()->position().x, parent->GetComponent<MeshRenderer>()->bounds().extents.x)
        << "right of its parent's text";
    EXPECT_FLOAT_EQ(lone->transform()->position().x, 4) << "a parent without a renderer";
    // A later message places it again, after the text has changed.
    parent->GetComponent<TextMesh>()->SetText("a");
    // The shorter text has narrower bounds, so the icon must move in. The expected sum has no
    // margin term, which also pins the default margin at 0.
    iconObject->SendMessage("AdjustToText");
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(1.0f / 60);
    const Bounds t = parent->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(iconObject->transform()->position().x,
                t.center.x + t.extents.x + iconObject->GetComponent<MeshRenderer>()->bounds().extents.x, 1e-4f);
}

}  // namespace
