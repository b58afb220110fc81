// Which of our shaders draws a material, by its shader name and queue (no window needed).
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/window/GlShaders.h"

TEST(GlShaders, EachMaterialIsDrawnByTheShaderItsNameCallsFor) {
    struct Row {
        const char* shader;
        int queue;
        GlShaders::Kind kind;
    } rows[] = {
        {"GUI/Text Shader", 2000, GlShaders::Text},
        {"Galeborn/Sea", 2000, GlShaders::Sea},
        {"Galeborn/UI", 2000, GlShaders::Sprite},
        {"Galeborn/ProgressBar", 2000, GlShaders::Sprite},
        {"Galeborn/SeaSpecular", 2000, GlShaders::Transparent},
        {"Particles/Additive", 2000, GlShaders::Transparent},
        {"Unlit/Color", 2000, GlShaders::Unlit},
        {"Galeborn/ShipHull", 2000, GlShaders::Lit},
        {"Galeborn/Sail", 2000, GlShaders::Lit},
        {"Galeborn/Palm", 2000, GlShaders::Palm},
        // A lit material moved to the transparent queue is blended.
        {"Galeborn/ShipHull", 3000, GlShaders::Transparent},
    };
    for (const Row& r : rows) {
        Material m(r.shader);
        m.SetRenderQueue(r.queue);
        EXPECT_EQ(GlShaders::KindOf(&m), r.kind) << r.shader << " at " << r.queue;
    }
    // No material: the default one, lit.
    EXPECT_EQ(GlShaders::KindOf(nullptr), GlShaders::Lit);
    EXPECT_TRUE(GlShaders::IsBlended(GlShaders::Transparent));
    EXPECT_TRUE(GlShaders::IsBlended(GlShaders::Text));
    EXPECT_FALSE(GlShaders::IsBlended(GlShaders::Lit));
    EXPECT_FALSE(GlShaders::IsBlended(GlShaders::Sea));
    EXPECT_FALSE(GlShaders::IsBlended(GlShaders::Palm));  // alpha-tested, drawn with the opaque
}
