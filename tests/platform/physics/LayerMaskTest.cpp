/*
 * Checks the names of layers 0 to 31, the masks built from those names, and the physics settings
 * that are indexed by layer. Names set in one test would still be there in the next, so the tests
 * that name layers share a fixture whose TearDown clears them. The collision matrix outlives a
 * test in the same way, and its test puts back by hand the pairs it changed. Refused calls are
 * checked from two sides: by the errors a LogCapture collects, and by reading back that nothing
 * changed.
 */
#include "platform/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/LogCapture.h"
#include "platform/physics/Physics.h"

namespace {

// The layer names are process-wide: every test leaves the game's layers unnamed again.
class LayerNames : public ::testing::Test {
protected:
    // Steps over 0, 1, 2, 4 and 5, which hold the built-in names: clearing one of those is refused
    // and logged as an error.
    void TearDown() override {
        for (int layer : {3, 6, 7}) LayerMask::SetLayerName(layer, "");
        for (int layer = 8; layer < 32; ++layer) LayerMask::SetLayerName(layer, "");
    }
};

TEST_F(LayerNames, BuiltInLayersAreNamedFromTheStart) {
    const std::pair<int, const char*> builtIn[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& [layer, name] : builtIn) {
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    // 3, 6 and 7 are the gaps between the built-in layers; -1 and 32 lie just outside the range
    // and give an empty name too.
    for (int layer : {3, 6, 7, 8, 31, -1, 32}) {
        EXPECT_EQ(LayerMask::LayerToName(layer), "") << layer;
    }
    EXPECT_EQ(LayerMask::NameToLayer("MUI"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by ""
    EXPECT_EQ(LayerMask::NameToLayer("default"), -1);  // names are case-sensitive
}

TEST_F(LayerNames, GameLayersNamedLaterAreFoundAndMasked) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "MUI"));
    ASSERT_TRUE(LayerMask::SetLayerName(14, "Ship"));
    ASSERT_TRUE(LayerMask::SetLayerName(31, "Top"));
    EXPECT_EQ(LayerMask::NameToLayer("MUI"), 8);
    EXPECT_EQ(LayerMask::LayerToName(14), "Ship");

    EXPECT_EQ(LayerMask::GetMask({"MUI"}), 1 << 8);
    // The order of the names does not matter and an unknown one adds no bit: 16384 + 16 + 256.
    EXPECT_EQ(LayerMask::GetMask({"Ship", "Water", "NoSuchLayer", "MUI"}),
              (1 << 14) | (1 << 4) | (1 << 8));
    EXPECT_EQ(LayerMask::GetMask({"NoSuchLayer"}), 0);
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    EXPECT_EQ(LayerMask::GetMask({"Top"}), INT_MIN);  // layer 31 is the sign bit

    // Unnamed again: no longer found.
    ASSERT_TRUE(LayerMask::SetLayerName(8, ""));
    EXPECT_EQ(LayerMask::NameToLayer("MUI"), -1);
    EXPECT_EQ(LayerMask::GetMask({"MUI", "Ship"}), 1 << 14);
}

TEST_F(LayerNames, SharedNameResolvesToLowestLayer) {
    ASSERT_TRUE(LayerMask::SetLayerName(20, "Fire"));
    // The higher layer got the name first, so a lookup that went by order of naming would answer
    // 20 here.
    ASSERT_TRUE(LayerMask::SetLayerName(16, "Fire"));
    EXPECT_EQ(LayerMask::NameToLayer("Fire"), 16);
    EXPECT_EQ(LayerMask::GetMask({"Fire"}), 1 << 16);
}

TEST_F(LayerNames, RefusedRenamesAreLoggedAndChangeNothing) {
    LogCapture log;
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Island"));
    EXPECT_FALSE(LayerMask::SetLayerName(0, ""));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Island"));
    EXPECT_FALSE(LayerMask::SetLayerName(-1, "Island"));
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::NameToLayer("Island"), -1);
    // A settings file that lists the built-in names as they are is accepted quietly.
    EXPECT_TRUE(LayerMask::SetLayerName(4, "Water"));
    EXPECT_EQ(log.errors.size(), 4u);
}

TEST(LayerMaskValue, ConvertsToAndFromInt) {
    LayerMask mask = 1 << 14;
    EXPECT_EQ(mask.value, 16384);
    const int back = mask;
    EXPECT_EQ(back, 16384);
    mask = mask | (1 << 16);
    EXPECT_EQ(mask.value, 0x14000);
    EXPECT_EQ(LayerMask().value, 0);
}

TEST(PhysicsSettings, DefaultRaycastLayersLeaveOutIgnoreRaycastOnly) {
    // -5 is ~(1 << 2): every bit set except that of layer 2.
    EXPECT_EQ(Physics::DefaultRaycastLayers, -5);
    EXPECT_EQ(Physics::DefaultRaycastLayers & (1 << LayerMask::NameToLayer("Ignore Raycast")),
              0);
    EXPECT_EQ(Physics::DefaultRaycastLayers | Physics::IgnoreRaycastLayer, -1);
}

TEST(PhysicsSettings, LayerCollisionMatrixIsSymmetricAndChecked) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(14, 16));
    Physics::IgnoreLayerCollision(14, 16);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(14, 16));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(16, 14));
    // Neither a neighbouring pair nor a layer with itself is touched by setting 14 with 16.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(14, 17));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(14, 14));

    Physics::IgnoreLayerCollision(31, 31, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 31));

    // Given in the reverse order, the pair is cleared for both; this also leaves the matrix as the
    // test found it.
    Physics::IgnoreLayerCollision(16, 14, false);
    Physics::IgnoreLayerCollision(31, 31, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(14, 16));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(31, 31));

    LogCapture log;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 3));
    EXPECT_EQ(log.errors.size(), 2u);
    // Reads the whole row of layer 3, so that the refused 32 cannot have landed on another layer's
    // bit.
    for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, layer));
}

}  // namespace
