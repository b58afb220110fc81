// Tests of the chart background's texture placement: the offset and scale follow the
// object's world position and its own scale, by the component's pos and mapScale.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "world/MapMaterialPos.h"

namespace {

class MapMaterialPosTest : public ::testing::Test {
protected:
    void TearDown() override { TestResets::RunAll(); }
};

TEST_F(MapMaterialPosTest, TheTextureIsOffsetAndScaledFromTheWorldPositionAndOwnScale) {
    struct Row {
        const char* name;
        Vector2 pos;
        float mapScale;
        Vector3 parentAt, localAt, scale;
        Vector2 offset, texScale;  // worked out by hand
    };
    const Row rows[] = {
        // The parent doubles every length: world positions (2, 4) and (−2, 4).
        // k = 0.015: offset (-0.413 + 0.015 × (2 − 10) / 2, 0.33 + 0.015 × (4 − 6) / 2).
        {"the defaults, under a moved parent", {-0.413f, 0.33f}, 1.5f, {1, 1, 0}, {0.5f, 1.5f, 0}, {10, 6, 1},
         {-0.473f, 0.315f}, {0.15f, 0.09f}},
        // k = 0.05: the picture over the square of side 20 centred on (−2, 4).
        {"a square that the picture covers", {0.55f, 0.4f}, 5, {0, 0, 0}, {-1, 2, 0}, {20, 20, 1}, {0, 0}, {1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GameObject* parent = GameObject::Create("Scroll");
        parent->transform()->SetPosition(r.parentAt);
        parent->transform()->SetLocalScale(Vector3(2, 2, 2));  // the chart's zoom is not the object's own scale
        GameObject* go = GameObject::Create("ChartBackground");
        go->SetActive(false);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(r.localAt);
        go->transform()->SetLocalScale(r.scale);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>("Galeborn/UI"));
        auto* m = go->AddComponent<MapMaterialPos>();
        m->pos = r.pos;
        m->mapScale = r.mapScale;
        go->SetActive(true);
        Engine::Get().RunFrame(0.02f);  // placed when it starts
        const std::shared_ptr<Material> mat = renderer->sharedMaterial();
        EXPECT_NEAR(mat->GetTextureOffset("_MainTex").x, r.offset.x, 1e-5f);
        EXPECT_NEAR(mat->GetTextureOffset("_MainTex").y, r.offset.y, 1e-5f);
        EXPECT_NEAR(mat->GetTextureScale("_MainTex").x, r.texScale.x, 1e-5f);
        EXPECT_NEAR(mat->GetTextureScale("_MainTex").y, r.texScale.y, 1e-5f);
        Object::DestroyImmediate(parent);
    }
}

TEST_F(MapMaterialPosTest, WithoutAMaterialItSaysSo) {
    LogCapture log;
    GameObject* go = GameObject::Create("ChartBackground");
    go->AddComponent<MapMaterialPos>()->UpdateMaterial();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("ChartBackground"), std::string::npos);
}

}  // namespace
