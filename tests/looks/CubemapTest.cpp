// The sky cube: its edge by screen height, the render's faces (never the one looking
// down), and the diffuse light: equal to a full convolution on small cubes, the sun's
// texels weighing 20 times, and a large cube done in a moment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "looks/ComputeDiffuseEnvironmentMap.h"
#include "looks/RenderCubemap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Screen.h"
#include "support/LogCapture.h"

namespace {

using Diffuse = ComputeDiffuseEnvironmentMap;

// The convolution as the sky light is defined, texel by texel over the whole source.
Vector3 Reference(const Cubemap& src, int f, int i, int j, int n) {
    auto unit = [](Vector3 v) {
        const float m = v.magnitude();
        return m <= 0.00001f ? Vector3{} : v / m;
    };
    const Vector3 N = unit(Diffuse::TexelDirection(f, i, j, n));
    const int s = src.edge();
    double sum[3] = {0, 0, 0}, total = 0;
    for (int g = 0; g < 6; ++g) {
        const Vector3 A = unit(Diffuse::TexelDirection(g, 1, 1, 3));
        for (int l = 0; l < s; ++l)
            for (int k = 0; k < s; ++k) {
                const Vector3 d = Diffuse::TexelDirection(g, k, l, s);
                const Vector3 L = unit(d);
                double w = 1.0 / d.sqrMagnitude() * Vector3::Dot(A, L) * std::max(0.0f, Vector3::Dot(N, L));
                const auto t = src.GetTexel(g, k, l);
                if (t[0] >= 253 && t[1] >= 253 && t[2] >= 253) w *= 20;
                for (int c = 0; c < 3; ++c) sum[c] += w * t[size_t(c)];
                total += w;
            }
    }
    return Vector3{float(sum[0] / total), float(sum[1] / total), float(sum[2] / total)};
}

// A sky: blue above, grey below, a patch of white sun on +Z.
std::shared_ptr<Cubemap> Sky(int n) {
    auto c = std::make_shared<Cubemap>(n);
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Vector3 d = Diffuse::TexelDirection(f, x, y, n);
                c->SetTexel(f, x, y, d.y > 0 ? std::array<uint8_t, 3>{60, 110, 220} : std::array<uint8_t, 3>{90, 90, 90});
            }
    c->SetTexel(4, n / 2, n / 2 - 1, {255, 255, 255});
    return c;
}

TEST(CubemapSize, TheEdgeFollowsTheScreensHeight) {
    struct Case {
        int height, edge;
    };
    for (const Case c : {Case{489, 256}, Case{490, 512}, Case{644, 512}, Case{645, 1024}, Case{1080, 1024}})
        EXPECT_EQ(RenderCubemap::SizeForScreen(c.height), c.edge) << c.height;
}

TEST(CubemapRender, TheTriggerOfItsIdRendersEveryFaceButTheOneLookingDown) {
    Engine::Get().ResetForTests();
    Screen::SetSize(1280, 600);
    GameObject* go = GameObject::Create("Cubemap");
    auto* r = go->AddComponent<RenderCubemap>();
    r->cubeCamera = GameObject::Create("Eye")->transform();
    r->id = 3;
    auto m = std::make_shared<Material>("Galeborn/Sea");
    r->mat = {m};
    r->Trigger(2);
    EXPECT_FALSE(r->cubemap);
    r->Trigger(3);
    ASSERT_TRUE(r->cubemap);
    EXPECT_EQ(r->cubemap->edge(), 512);
    EXPECT_EQ(r->cubemap->writtenFaces(), 0b110111);
    EXPECT_EQ(r->cubemap->writtenFaces() & (1 << 3), 0) << "-Y";
    EXPECT_EQ(m->GetTexture("_Cube"), r->cubemap);
    ASSERT_TRUE(r->cam);
    EXPECT_EQ(r->cam->gameObject()->name(), "CubemapCamera");
    EXPECT_FALSE(r->cam->enabled());
    go->SetActive(false);
    EXPECT_FALSE(r->cubemap);
    Engine::Get().ResetForTests();
}

TEST(DiffuseLight, OnASmallCubeItIsTheFullConvolution) {
    const auto src = Sky(4);
    const auto out = Diffuse::Convolve(*src);
    ASSERT_EQ(out->edge(), 4);
    for (int f = 0; f < 6; ++f)
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const Vector3 want = Reference(*src, f, i, j, 4);
                const auto got = out->GetTexel(f, i, j);
                EXPECT_NEAR(got[0], want.x, 1.01f) << f << " " << i << " " << j;
                EXPECT_NEAR(got[2], want.z, 1.01f) << f << " " << i << " " << j;
            }
}

TEST(DiffuseLight, TheSunsWhiteTexelsWeighTwentyTimes) {
    EXPECT_FLOAT_EQ(Diffuse::TexelWeight({253, 253, 253}), 20);
    EXPECT_FLOAT_EQ(Diffuse::TexelWeight({252, 255, 255}), 1);
    // One bright texel on a black sky, once as sun and once just below it.
    auto make = [](std::array<uint8_t, 3> rgb) {
        auto c = std::make_shared<Cubemap>(4);
        c->SetTexel(4, 1, 1, rgb);
        return Diffuse::Convolve(*c);
    };
    const auto sun = make({253, 253, 253}), almost = make({252, 255, 255});
    // The face the texel lies on: its colour share grows from w / W to 20w / (W + 19w).
    const Vector3 refSun = Reference(*[] {
        auto c = std::make_shared<Cubemap>(4);
        c->SetTexel(4, 1, 1, {253, 253, 253});
        return c;
    }(), 4, 1, 1, 4);
    EXPECT_NEAR(sun->GetTexel(4, 1, 1)[0], refSun.x, 1.01f);
    // The texel's share p of the light without the sun's weight, and with it 20p / (1 + 19p).
    const float p = almost->GetTexel(4, 1, 1)[0] / 252.0f;
    EXPECT_NEAR(sun->GetTexel(4, 1, 1)[0], 253 * 20 * p / (1 + 19 * p), 2.5f);
}

TEST(DiffuseLight, ALargeSkyIsAveragedDownAndDoneInAMoment) {
    const auto src = Sky(256);
    const auto start = std::chrono::steady_clock::now();
    const auto out = Diffuse::Convolve(*src);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(out->edge(), Diffuse::diffuseEdge);
    EXPECT_LT(seconds, 2.0);
    // Looking up the light is mostly the blue sky's, looking down the grey sea's.
    const auto up = out->GetTexel(2, 8, 8), down = out->GetTexel(3, 8, 8);
    EXPECT_GT(up[2], up[0] + 40);
    EXPECT_LT(std::abs(int(down[2]) - int(down[0])), 40);
    // The sun's weight survives the averaging: a patch of sun makes the light toward it
    // much brighter than the same patch just below the sun's white.
    auto patch = [](std::array<uint8_t, 3> rgb) {
        auto c = Sky(256);
        for (int y = 112; y < 128; ++y)
            for (int x = 128; x < 144; ++x) c->SetTexel(4, x, y, rgb);
        return Diffuse::Convolve(*c);
    };
    const auto sun = patch({255, 255, 255}), almost = patch({252, 255, 255});
    EXPECT_GT(sun->GetTexel(4, 8, 7)[0], almost->GetTexel(4, 8, 7)[0] + 10);
}

TEST(DiffuseLight, AMissingSourceIsLoggedAndChangesNothing) {
    Engine::Get().ResetForTests();
    auto* d = GameObject::Create("Cubemap")->AddComponent<Diffuse>();
    auto m = std::make_shared<Material>("Galeborn/Sea");
    m->SetName("SeaMat");
    d->mat = {m};
    LogCapture log;
    d->ComputeConvolution(nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "_Cube == null on material: SeaMat");
    EXPECT_FALSE(d->filteredCubeMap);
    Engine::Get().ResetForTests();
}

}  // namespace
