// Tests of a location's placing of a match map: at the origin, turned by the area for a
// town, and nothing for a map that does not exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "support/LogCapture.h"
#include "world/Location.h"

namespace {

class LocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        Templates::Clear();
        dir_ = std::filesystem::temp_directory_path() / ("galeborn-location-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "Area");
        std::ofstream(dir_ / "Area" / "Area_Multiplayer_2.prefab.json")
            << R"({"object": {"name": "Map2", "position": [5, 0, 5]}})";
        Resources::SetRoot(dir_);
    }
    void TearDown() override {
        TestResets::RunAll();
        Templates::Clear();
        Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A marker as the scene makes one: its fields are set before it is switched on.
    static Location* At(int area, int type) {
        GameObject* go = GameObject::Create("Location");
        go->SetActive(false);
        auto* l = go->AddComponent<Location>();
        l->area = area;
        l->type = type;
        go->SetActive(true);
        return l;
    }
    std::filesystem::path dir_;
};

TEST_F(LocationTest, AMatchMapIsPlacedAtTheOriginAndTurnedForATown) {
    At(500, 0)->StartMissionMulti(2);
    GameObject* map = GameObject::Find("Map2(Clone)");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->transform()->position(), Vector3(0, 0, 0));
    EXPECT_NEAR(map->transform()->eulerAngles().y, 0, 0.01f);
    Object::DestroyImmediate(map);

    At(3, 1)->StartMissionMulti(2);
    map = GameObject::Find("Map2(Clone)");
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map->transform()->eulerAngles().y, 90, 0.01f);
}

TEST_F(LocationTest, AMissingMatchMapPlacesNothingAndIsNoError) {
    LogCapture log;
    At(500, 0)->StartMissionMulti(9);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(GameObject::Find("Map2(Clone)"), nullptr);
}

}  // namespace
