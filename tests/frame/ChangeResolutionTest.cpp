// The render resolution: the scene drawn into a smaller texture shown on a full-screen quad
// (never under 320 pixels high, full size on small screens), its size text, and the
// pictures swapped for the language or for a hardware keyboard.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "frame/ChangeResolution.h"
#include "frame/ChangedTexture.h"
#include "frame/NativeBridge.h"
#include "frame/Platform.h"
#include "frame/ResolutionText.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "ui/MUI_data.h"

namespace {

class RenderResolutionTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        LoadEmptyScene();
        MUI_data::Load();  // the defaults, as a start without stored settings has them
    }
    void TearDown() override {
        ChangeResolution::ResetForTests();
        BootTest::TearDown();
    }
    // The scene's cameras and quad, the component enabled last (as the scene loads it).
    ChangeResolution* Make() {
        GameObject* root = GameObject::Create("RenderResolution");
        root->SetActive(false);
        auto* c = root->AddComponent<ChangeResolution>();
        c->cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        c->cam->SetClearFlags(CameraClearFlags::Depth);
        c->skyCam = GameObject::Create("SkyCamera")->AddComponent<Camera>();
        c->quad = GameObject::Create("Quad");
        c->quad->AddComponent<MeshRenderer>();
        c->quad->SetActive(false);
        c->material = std::make_shared<Material>("Unlit/Texture");
        root->SetActive(true);
        return c;
    }
};

TEST_F(RenderResolutionTest, TheSliderSetsTheSizeTheSceneIsDrawnAt) {
    struct Case {
        int w, h;
        float slider;
        int drawnW, drawnH;  // 0: straight to the screen
        const char* text;
    };
    const Case cases[] = {
        {1280, 720, 0, 640, 360, "640x360"},
        {1280, 720, 0.5f, 832, 467, "832x467"},  // 0.65 in 32-bit floats lies just below: 467.99 rows
        {720, 480, 0, 480, 320, "360x240"},  // never under 320 high; the text keeps the plain factor
        {600, 400, 0, 0, 0, "300x200"},      // small screens draw at full size
        {1280, 720, 1, 0, 0, "1280x720"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.slider));
        Screen::SetSize(c.w, c.h);
        MUI_data::SetFloat(eSlider::resolution, c.slider);
        ChangeResolution::ResetForTests();
        ChangeResolution* r = Make();
        EXPECT_EQ(ChangeResolution::GetResolutionText(), c.text);
        const std::shared_ptr<RenderTexture>& target = r->cam->targetTexture();
        if (c.drawnW == 0) {
            EXPECT_FALSE(target);
            EXPECT_FALSE(r->skyCam->targetTexture());
            EXPECT_FALSE(r->quad->activeSelf());
            continue;
        }
        ASSERT_TRUE(target);
        EXPECT_EQ(target->width(), c.drawnW);
        EXPECT_EQ(target->height(), c.drawnH);
        EXPECT_EQ(target->depth(), 24);
        EXPECT_EQ(r->skyCam->targetTexture(), target) << "the sky goes into the same picture";
        EXPECT_EQ(r->material->mainTexture(), target);
        EXPECT_EQ(r->cam->clearFlags(), CameraClearFlags::Depth);
        EXPECT_TRUE(r->quad->activeSelf());
        EXPECT_NEAR(r->quad->transform()->localScale().x, c.w * 10.0f / c.h, 1e-4f);
        EXPECT_EQ(r->quad->transform()->localScale().y, 10);
    }
}

TEST_F(RenderResolutionTest, AChangeIsAppliedOnceAndRaisingTheSliderGoesBackToTheScreen) {
    Screen::SetSize(1280, 720);
    MUI_data::SetFloat(eSlider::resolution, 0);
    ChangeResolution* r = Make();
    const std::shared_ptr<RenderTexture> first = r->cam->targetTexture();
    ASSERT_TRUE(first);
    EXPECT_FALSE(ChangeResolution::Change()) << "nothing new to apply";
    EXPECT_EQ(r->cam->targetTexture(), first);

    MUI_data::SetFloat(eSlider::resolution, 1);
    EXPECT_TRUE(ChangeResolution::Change());
    EXPECT_FALSE(r->cam->targetTexture());
    EXPECT_FALSE(r->skyCam->targetTexture());
    EXPECT_FALSE(first->IsCreated()) << "the old picture is released";
    EXPECT_FALSE(r->material->mainTexture()) << "and the quad lets go of it";
    EXPECT_FALSE(ChangeResolution::renderTexture);
    EXPECT_FALSE(r->quad->activeSelf());

    // Once the scene is gone (back in the main menu) nothing is applied, and the size shown
    // is the slider's, not the value the sea last applied.
    Object::DestroyImmediate(r->gameObject());
    MUI_data::SetFloat(eSlider::resolution, 0);
    EXPECT_FALSE(ChangeResolution::Change());
    EXPECT_EQ(ChangeResolution::GetResolutionText(), "640x360");
}

TEST_F(RenderResolutionTest, TheSizeTextFollowsTheSliderWithOrWithoutAScene) {
    Screen::SetSize(1280, 720);
    Trl::SetLanguage("EN");
    GameObject* go = GameObject::Create("Text");
    go->SetActive(false);
    auto* mesh = go->AddComponent<TextMesh>();
    go->AddComponent<ResolutionText>()->text = mesh;
    go->SetActive(true);
    const std::string label = Trl::Get("tResolution") + " ";
    EXPECT_EQ(mesh->text(), label + "1280x720");
    // In the main menu no scene is drawn: the text follows the slider by itself.
    MUI_data::SetFloat(eSlider::resolution, 0);
    Frames(1);
    EXPECT_EQ(mesh->text(), label + "640x360");
    // In a game scene, as the new value is applied.
    ChangeResolution* r = Make();
    MUI_data::SetFloat(eSlider::resolution, 0.5f);
    Frames(1);
    EXPECT_EQ(mesh->text(), label + "832x467");
    EXPECT_EQ(r->cam->targetTexture()->width(), 832);
}

// A bridge of a Google Play build on a PC, which always has a keyboard.
class KeyboardBridge : public NativeBridge {
public:
    bool HasSystemFeature(const std::string& feature) override { return feature != "org.chromium.arc"; }
    int KeyboardConfiguration() override { return 2; }
    int HardKeyboardHidden() override { return 1; }
};

TEST_F(RenderResolutionTest, APictureIsSwappedForTheKeyboardOrTheLanguageOnce) {
    auto texture = [](const char* name) {
        auto t = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        t->SetName(name);
        return t;
    };
    auto material = [](const char* name) {
        auto m = std::make_shared<Material>("Unlit/Texture");
        m->SetName(name);
        return m;
    };
    const auto plain = texture("button"), french = texture("button_fr"), german = texture("button_DE");
    const auto keys = texture("button_keys");
    const auto frenchMaterial = material("Sign_FR");
    struct Case {
        const char* language;
        bool keyboard;
        bool materials;  // localised materials instead of textures
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Material> material;  // none: the renderer's own, changed or not
    };
    const Case cases[] = {
        {"FR", false, false, french, nullptr},    // language codes without regard to case
        {"EN", false, false, nullptr, nullptr},   // no version for it: unchanged
        {"FR", true, false, keys, nullptr},       // the keyboard version comes first
        {"FR", false, true, nullptr, frenchMaterial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.keyboard ? " keyboard" : ""));
        Platform::ResetForTests();
        if (c.keyboard) {
            Platform::google = true;
            Platform::SetNativeBridge(std::make_unique<KeyboardBridge>());
        }
        Trl::SetLanguage(c.language);
        GameObject* go = GameObject::Create("Sign");
        go->SetActive(false);
        auto* r = go->AddComponent<MeshRenderer>();
        const auto own = std::make_shared<Material>("Unlit/Texture");
        r->SetMaterial(own);
        auto* swap = go->AddComponent<ChangedTexture>();
        if (c.materials) swap->localizedMaterials = {material("Sign"), frenchMaterial};
        else swap->localizedTextures = {plain, german, french};
        swap->keyboardAvailableTexture = keys;
        go->SetActive(true);
        if (c.material) {
            EXPECT_EQ(r->sharedMaterial(), c.material);
            continue;
        }
        EXPECT_EQ(r->sharedMaterial(), own);
        EXPECT_EQ(own->mainTexture(), c.texture);
        // Only when first enabled.
        Trl::SetLanguage("DE");
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(own->mainTexture(), c.texture);
    }
    Platform::ResetForTests();
}

}  // namespace
