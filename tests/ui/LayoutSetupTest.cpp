// Layout setup: anchors spread by the aspect ratio and kept in the safe area, the scaler's
// factor by physical size, and the nine- and three-slice meshes.
#include <gtest/gtest.h>

#include <memory>

#include "frame/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "support/LogCapture.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_Anchor.h"
#include "ui/MUI_setup_Scaler.h"
#include "ui/MUI_setup_SliceCorners.h"
#include "ui/MUI_setup_SliceSides.h"
#include "ui/MUI_setup_SliceTopDown.h"

namespace {

// Each test starts and ends on a reset engine, screen, platform and MUI_data::scale. They are
// shared by the whole process, so a size or factor left behind would change the results of the
// next test. The anchor and scaler tests set the screen size before they add the component,
// because it already works from that size when it is added.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        Screen::Reset();
        Platform::ResetForTests();
        MUI_data::scale = 1;
    }
    // Runs n frames of 1/60 s. The anchor tests count in these frames: 30 of them make one check
    // of the screen size.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    // The UI camera (orthographic half-height 5, so the 4:3 layout's edges are at
    // x = +-6.667) and an anchored object below it at local x.
    MUI_setup_Anchor* Anchored(float x) {
        // The camera is made on first use and shared by later calls. A test that resets the engine
        // in between must null the pointer first, or the next object would be parented to a camera
        // of the old scene.
        if (!camera) {
            camera = GameObject::Create("UICamera");
            auto* c = camera->AddComponent<Camera>();
            c->SetOrthographic(true);
            c->SetOrthographicSize(5);
        }
        GameObject* go = GameObject::Create("Anchored");
        go->transform()->SetParent(camera->transform(), false);
        go->transform()->SetLocalPosition({x, 1, 2});
        // Renderer and collider go on before the anchor, so that it finds both: the tests expect
        // it to switch the renderer off at once and to have removed the collider after a frame.
        go->AddComponent<MeshRenderer>();
        go->AddComponent<SphereCollider>();
        return go->AddComponent<MUI_setup_Anchor>();
    }
    static bool Has(const LogCapture& log, const std::string& part) {
        for (const auto& line : log.lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static float X(const Component* c) { return c->transform()->localPosition().x; }
    GameObject* camera = nullptr;
};

TEST_F(LayoutTest, AnchorsSpreadByTheAspectRatioAndKeepInTheSafeArea) {
    const float edge = 5 / 0.75f;
    struct Case {
        const char* name;
        int width, height;
        Rect safe;  // width 0: the whole screen
        // The position authored for 4:3. The result is x times the aspect ratio times 0.75, so 3
        // at 1280 x 720 gives 3 x 1.778 x 0.75 = 4. For a bound object the safe area comes on top:
        // a right limit at 864 of 960 pixels lies 0.4 of the width from the centre instead of 0.5,
        // hence the factor 0.8.
        float x;
        // 1 and -1 bind the object to the right and left edge, 0 leaves it free. An object 0.2
        // short of the edge, at 6.467, still counts as bound; those at 2 and 3 do not.
        int anchorX;
        float expected;
    } cases[] = {
        {"16:9 spreads", 1280, 720, {}, 3, 0, 4},
        {"4:3 stays", 960, 720, {}, 3, 0, 3},
        {"right edge, safe area to 90 %", 960, 720, {0, 0, 864, 720}, edge, 1, edge * 0.8f},
        {"left edge, safe area from 10 %", 960, 720, {96, 0, 864, 720}, -edge, -1, -edge * 0.8f},
        {"free object ignores the safe area", 960, 720, {96, 0, 768, 720}, 2, 0, 2},
        {"near the edge is bound too", 1280, 720, {}, edge - 0.2f, 1, (edge - 0.2f) * 4 / 3},
    };
    for (const Case& k : cases) {
        // Resets inside the loop, since Find below looks the object up by name and each case
        // builds another "Anchored" under a camera of its own.
        Reset();
        camera = nullptr;
        Screen::SetSize(k.width, k.height);
        if (k.safe.width > 0) Screen::SetSafeArea(k.safe);
        MUI_setup_Anchor* a = Anchored(k.x);
        EXPECT_EQ(a->anchorX, k.anchorX) << k.name;
        EXPECT_NEAR(X(a), k.expected, 1e-4) << k.name;
        EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 1) << k.name;
        EXPECT_FALSE(a->GetComponent<MeshRenderer>()->enabled()) << k.name;
    }
    // The collider is looked for only after a frame has run, unlike the renderer, which is off at
    // once. Only the object of the last case is left to be checked.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Anchored")->GetComponent<SphereCollider>(), nullptr);
}

// The anchor compares the screen size at every 30th frame and moves only when a changed size is
// still the same at the following check.
TEST_F(LayoutTest, AnchorAppliesAResizeAfterItHeldForOneMoreCheck) {
    Screen::SetSize(960, 720);
    MUI_setup_Anchor* a = Anchored(3);
    ASSERT_FLOAT_EQ(X(a), 3);
    Screen::SetSize(1280, 720);
    // Frame 30 sees the new size and frame 60 applies it, so after 59 frames the old position must
    // still stand.
    Frames(59);
    EXPECT_FLOAT_EQ(X(a), 3) << "noticed at the 30th frame, applied at the next check";
    Frames(1);
    EXPECT_NEAR(X(a), 4, 1e-5);

    // A change that does not hold is followed again before it is applied.
    Screen::SetSize(960, 720);
    Frames(30);
    // The check at frame 90 has just noted 960 x 720. The one at frame 120 finds 1600 x 720
    // instead and starts waiting anew, so the move comes at frame 150.
    Screen::SetSize(1600, 720);
    Frames(30);
    EXPECT_NEAR(X(a), 4, 1e-5);
    Frames(30);
    // 3 x 1600 x 0.75 / 720 = 5. The factor is applied to the authored 3; applied to the current 4
    // it would give 6.667 and the error would grow with each resize.
    EXPECT_NEAR(X(a), 3 * 1600 * 0.75f / 720, 1e-4);
    EXPECT_EQ(MUI_setup_Anchor::FullObjectPath(a->gameObject()), "UICamera/Anchored");
}

TEST_F(LayoutTest, ScalerByScreenHeightOnDesktops) {
    Platform::android = false;
    Platform::iOS = false;
    // b and the scale from the screen height (pixels) by the desktop rule.
    struct Case {
        int height;
        // The scale is 90 / b, at most 1. b is the height times 0.1875 up to 950, times 0.15 up to
        // 1080, times 0.13125 up to 1500 and times 0.09375 above, so the pairs test both sides of
        // each step. At 480 b is exactly 90; at 400 it is 75, and 90 / 75 = 1.2 is held at 1.
        float scale;
    } cases[] = {
        {950, 90 / 178.125f}, {951, 90 / 142.65f}, {1080, 90 / 162.0f}, {1081, 90 / 141.88125f},
        {1500, 90 / 196.875f}, {1501, 90 / 140.71875f}, {480, 1}, {400, 1},
    };
    for (const Case& k : cases) {
        Engine::Get().ResetForTests();
        Screen::SetSize(k.height * 2, k.height);
        GameObject* root = GameObject::Create("UIRoot");
        // An authored scale other than 1 shows that the factor multiplies it instead of replacing
        // it: at height 1080 x becomes 2 x 0.556 = 1.111, while z, authored as 1, becomes the
        // factor itself.
        root->transform()->SetLocalScale({2, 2, 1});
        root->AddComponent<MUI_setup_Scaler>();
        EXPECT_NEAR(MUI_data::scale, k.scale, 1e-5) << k.height;
        EXPECT_NEAR(root->transform()->localScale().x, 2 * k.scale, 1e-5) << k.height;
        EXPECT_FLOAT_EQ(root->transform()->localScale().z, k.scale) << k.height;
    }
    // Rounded, the two scales are 0.556 and 0.640.
    EXPECT_NEAR(90 / 162.0f, 0.556f, 5e-4);
    EXPECT_NEAR(90 / 140.71875f, 0.640f, 5e-4);
}

// With a dpi value given, the height in millimetres decides: 1102 / 400 x 25.4 = 70 mm in
// landscape and 1339 / 400 x 25.4 = 85 mm upright.
TEST_F(LayoutTest, ScalerByPhysicalHeightOnPhonesAndOnResize) {
    // A phone of 85 x 70 mm (1339 x 1102 pixels at 400 dpi) keeps scale 1 in landscape and
    // gets 0.75 upright.
    Screen::SetSize(1339, 1102, 400);
    GameObject* root = GameObject::Create("UIRoot");
    auto* scaler = root->AddComponent<MUI_setup_Scaler>();
    EXPECT_FLOAT_EQ(MUI_data::scale, 1);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1);
    Screen::SetSize(1102, 1339, 400);
    // One frame is enough for the scaler to follow a new height; it does not wait for a second
    // check as the anchor does.
    Frames(1);
    EXPECT_FLOAT_EQ(MUI_data::scale, 0.75f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, 0.75f);
    EXPECT_EQ(scaler->oldH, 1339);
    // A tablet 300 mm high is clamped to 150 mm: 90 / 150.
    Screen::SetSize(4724, 3543, 300);
    // The message rescales at once, without a frame. 3543 / 300 x 25.4 is the 300 mm.
    root->SendMessage("UpdateScale");
    EXPECT_NEAR(MUI_data::scale, 0.6f, 1e-5);
    // Built on the previous result it would be 0.75 x 0.6 = 0.45.
    EXPECT_NEAR(root->transform()->localScale().x, 0.6f, 1e-5) << "from the authored scale";
    // Without updateOnAwake the first scaling waits for the first enable.
    Engine::Get().ResetForTests();
    GameObject* later = GameObject::Create("Later");
    // Inactive while it is set up, so that updateOnAwake is already false when the component
    // wakes. The screen is still the tablet's, since only the engine was reset, and so the factor
    // is 0.6 again.
    later->SetActive(false);
    later->transform()->SetLocalScale({3, 3, 3});
    auto* s = later->AddComponent<MUI_setup_Scaler>();
    s->updateOnAwake = false;
    MUI_data::scale = 1;
    later->SetActive(true);
    EXPECT_NEAR(later->transform()->localScale().x, 3 * 0.6f, 1e-5);
    EXPECT_EQ(MUI_setup_Scaler::testResolutions.size(), 9u);
    EXPECT_EQ(MUI_setup_Scaler::testResolutions[3].screenshotName, "Android_GalaxyS7");
}

class SliceTest : public LayoutTest {
protected:
    // Returns the frame inactive: the caller adds the slice component and sets its margins, then
    // activates it and runs a frame, after which the mesh is there. Without a texture size the
    // renderer gets no material.
    GameObject* Quad(Vector3 scale, int texW = 0, int texH = 0) {
        GameObject* go = GameObject::Create("Frame");
        go->SetActive(false);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>();
        auto* r = go->AddComponent<MeshRenderer>();
        if (texW > 0) {
            auto material = std::make_shared<Material>("Galeborn/UI");
            material->SetMainTexture(std::make_shared<Texture2D>(texW, texH));
            r->SetSharedMaterial(material);
        }
        return go;
    }
    // The mesh must have been built, as the pointer is dereferenced unchecked. The three-slice
    // test therefore asserts that it is not null first.
    static const Mesh& MeshOf(GameObject* go) { return *go->GetComponent<MeshFilter>()->sharedMesh(); }
};

// The 16 vertices form 4 rows of 4, counted from the top left. Dividing the margins by the
// object's scale keeps the border equally thick on a stretched frame: with x scale 2, the U margin
// 0.3 takes 0.15 of the local width. The texture coordinates keep the undivided margins, 0.3 and 1
// - 0.2 = 0.8.
TEST_F(SliceTest, NineSliceFrame) {
    GameObject* go = Quad({2, 1, 1});
    auto* slice = go->AddComponent<MUI_setup_SliceCorners>();
    slice->marginU = 0.3f;
    slice->marginV = 0.2f;
    go->SetActive(true);
    Frames(1);
    const Mesh& m = MeshOf(go);
    ASSERT_EQ(m.vertexCount(), 16);
    EXPECT_FLOAT_EQ(slice->marginU, 0.3f) << "0.3/0.2 is kept";
    // bu = 0.3 / 2, bv = 0.2 / 1; vertex 5 is row 1, column 1.
    EXPECT_NEAR(m.vertices()[5].x, 0.15f - 0.5f, 1e-6);
    EXPECT_NEAR(m.vertices()[5].y, 0.5f - 0.2f, 1e-6);
    EXPECT_NEAR(m.vertices()[10].x, 0.5f - 0.15f, 1e-6);
    EXPECT_NEAR(m.vertices()[10].y, 0.2f - 0.5f, 1e-6);
    EXPECT_EQ(m.vertices()[15], (Vector3{0.5f, -0.5f, 0}));
    EXPECT_NEAR(m.uv()[5].x, 0.3f, 1e-6);
    EXPECT_NEAR(m.uv()[5].y, 0.8f, 1e-6);
    EXPECT_NEAR(m.uv2()[15].x, 2 * 0.5f / 5, 1e-6);
    std::vector<int> tris = m.triangles();
    // 9 cells of 2 triangles with 3 indices each. The first and last cell are enough to show the
    // pattern and the vertex offset.
    ASSERT_EQ(tris.size(), 54u);
    EXPECT_EQ((std::vector<int>(tris.begin(), tris.begin() + 6)), (std::vector<int>{0, 1, 4, 1, 5, 4}));
    EXPECT_EQ((std::vector<int>(tris.end() - 6, tris.end())), (std::vector<int>{10, 11, 14, 11, 15, 14}));
    EXPECT_EQ(m.normals().size(), 16u);
    EXPECT_NEAR(m.bounds().size().x, 1, 1e-6);

    // The authored pairs 0.2/0.2 and 0.3/0.3 become 0.49/0.49.
    for (float margin : {0.2f, 0.3f}) {
        // Set anew in each round, because Calculate writes the adjusted margins back into the
        // fields.
        slice->marginU = slice->marginV = margin;
        go->SendMessage("Calculate");
        EXPECT_FLOAT_EQ(slice->marginU, 0.49f);
        EXPECT_FLOAT_EQ(slice->marginV, 0.49f);
    }
}

// Both meshes have 8 vertices in two lines of four. The bar's run left to right, 0 to 3 on top and
// 4 to 7 below; the column's run downwards, 0 to 3 on the left and 4 to 7 on the right. The index
// lists differ for that reason, yet both wind clockwise.
TEST_F(SliceTest, ThreeSliceBarAndColumn) {
    // A 64 x 32 texture on a bar 4 wide: e = (64 / 32) / 4 = 0.5, caps 0.2 x 0.5 wide.
    GameObject* bar = Quad({4, 1, 1}, 64, 32);
    bar->AddComponent<MUI_setup_SliceSides>();
    bar->SetActive(true);
    Frames(1);
    ASSERT_NE(bar->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    const Mesh& b = MeshOf(bar);
    ASSERT_EQ(b.vertexCount(), 8);
    // The cap is the margin 0.2 times e = 0.5, so 0.1 of the local width.
    EXPECT_NEAR(b.vertices()[1].x, 0.1f - 0.5f, 1e-6);
    EXPECT_NEAR(b.vertices()[6].x, 0.5f - 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(b.vertices()[4].y, -0.5f);
    EXPECT_NEAR(b.uv()[2].x, 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(b.uv()[5].y, 0);
    EXPECT_EQ(b.triangles(), (std::vector<int>{0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6}));

    // A 32 x 64 texture on a column 4 high under a parent of x scale 2: e = 2 x 2 / 4 = 1.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 1, 1});
    GameObject* column = Quad({1, 4, 1}, 32, 64);
    // The column keeps its local scale of 1 under the parent, so the 2 in e can only come from the
    // parent: the component has to use the world scale.
    column->transform()->SetParent(parent->transform(), false);
    column->AddComponent<MUI_setup_SliceTopDown>()->margin = 0.25f;
    column->SetActive(true);
    Frames(1);
    ASSERT_NE(column->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    const Mesh& c = MeshOf(column);
    ASSERT_EQ(c.vertexCount(), 8);
    EXPECT_NEAR(c.vertices()[1].y, 0.5f - 0.25f, 1e-6);
    EXPECT_NEAR(c.vertices()[2].y, 0.25f - 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(c.vertices()[4].x, 0.5f);
    EXPECT_NEAR(c.uv()[1].y, 0.75f, 1e-6);
    EXPECT_EQ(c.triangles(), (std::vector<int>{0, 4, 1, 4, 5, 1, 1, 5, 2, 2, 5, 6, 2, 6, 3, 3, 6, 7}));
}

// A missing MeshFilter and a missing texture are logged, and in the second case no mesh is
// assigned, so the filter stays empty instead of holding a half-built one.
TEST_F(SliceTest, MissingMeshFilterOrTextureIsAnError) {
    LogCapture log;
    GameObject* go = GameObject::Create("NoFilter");
    go->AddComponent<MUI_setup_SliceCorners>();
    Frames(1);
    EXPECT_TRUE(Has(log, "MeshFilter not found!"));
    GameObject* bare = Quad({4, 1, 1});
    bare->AddComponent<MUI_setup_SliceSides>();
    bare->SetActive(true);
    Frames(1);
    EXPECT_EQ(bare->GetComponent<MeshFilter>()->sharedMesh(), nullptr) << "nothing built";
    EXPECT_TRUE(Has(log, "_MainTex"));
}

}  // namespace
