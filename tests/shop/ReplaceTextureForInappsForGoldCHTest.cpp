// The Chinese picture of gold-priced builds: swapped in while the language is Chinese and
// back when it is not, the material touched only on those frames; in a store build the
// component switches itself off and the picture keeps its own texture.
#include <gtest/gtest.h>

#include <memory>

#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "shop/ReplaceTextureForInappsForGoldCH.h"
#include "support/PlayerFixture.h"

namespace {

class ReplaceTextureTest : public PlayerFixture {
protected:
    void TearDown() override {
        Platform::inappsForGold = false;
        PlayerFixture::TearDown();
    }
    // A picture with its own texture and the component; the material it draws with.
    std::shared_ptr<Material> Picture() {
        GameObject* go = GameObject::Create("Picture");
        auto* r = go->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>("Galeborn/UI");
        material->SetMainTexture(own);
        r->SetSharedMaterial(material);
        swap = go->AddComponent<ReplaceTextureForInappsForGoldCH>();
        swap->texCH = chinese;
        return r->material();
    }
    static void Frame() { Engine::Get().RunFrame(1.0f / 60); }

    std::shared_ptr<Texture2D> own = std::make_shared<Texture2D>(2, 2), chinese = std::make_shared<Texture2D>(2, 2);
    ReplaceTextureForInappsForGoldCH* swap = nullptr;
};

TEST_F(ReplaceTextureTest, AGoldPricedBuildShowsTheChinesePictureWhileTheLanguageIsChinese) {
    Platform::inappsForGold = true;
    Trl::SetLanguage("EN");
    std::shared_ptr<Material> material = Picture();
    Frame();
    EXPECT_EQ(material->GetTexture("_MainTex"), own);
    Trl::SetLanguage("CH");
    Frame();
    EXPECT_EQ(material->GetTexture("_MainTex"), chinese);
    EXPECT_EQ(material->GetTexture("_AlphaTex"), chinese);
    // Not touched while the language stays.
    material->SetTexture("_AlphaTex", nullptr);
    Frame();
    EXPECT_EQ(material->GetTexture("_AlphaTex"), nullptr);
    Trl::SetLanguage("EN");
    Frame();
    EXPECT_EQ(material->GetTexture("_MainTex"), own);
    EXPECT_EQ(material->GetTexture("_AlphaTex"), own);
}

TEST_F(ReplaceTextureTest, AStoreBuildKeepsThePicturesOwnTexture) {
    Trl::SetLanguage("CH");
    std::shared_ptr<Material> material = Picture();
    Frame();
    EXPECT_FALSE(swap->enabled());
    EXPECT_EQ(material->GetTexture("_MainTex"), own);
}

}  // namespace
