// The fixed choices of an area scene: which lighthouse variant shows and which rocks stay,
// the same for an area on every visit.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "world/Lighthouse_OpenWorld.h"
#include "world/Location.h"
#include "world/OpenWorldGenerator.h"
#include "world/RandomSceneRocks.h"

namespace {

class AreaDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        savedArea = Player::area;
    }
    void TearDown() override {
        PlayerWrite(Player::area) = savedArea;
        TestResets::RunAll();
    }
    static std::vector<Ref<GameObject>> Children(GameObject* parent, int n, const char* name) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject* c = GameObject::Create(name + std::to_string(i));
            c->transform()->SetParent(parent->transform());
            out.emplace_back(c);
        }
        return out;
    }
    int savedArea = 0;
};

TEST_F(AreaDressingTest, TheLighthouseShownIsTheAreasVariant) {
    struct Case {
        int location;  // area of the current location, 0 for none
        int playerArea;
        int shown;
    };
    // Three variants: area mod 3; the current location wins over the player's area; in
    // open sea (area -1) the variant of |area| mod 3.
    for (const Case& c : {Case{0, 7, 1}, Case{12, 7, 0}, Case{0, -1, 1}, Case{0, -5, 2}}) {
        SCOPED_TRACE(c.playerArea);
        Engine::Get().ResetForTests();
        PlayerWrite(Player::area) = c.playerArea;
        if (c.location) {
            auto* l = GameObject::Create("Loc")->AddComponent<Location>();
            l->area = c.location;
            OpenWorldGenerator::currentLocation = l;
        } else {
            OpenWorldGenerator::currentLocation = nullptr;
        }
        GameObject* holder = GameObject::Create("Lighthouses");
        holder->SetActive(false);
        auto* chooser = holder->AddComponent<Lighthouse_OpenWorld>();
        chooser->lighthouse = Children(holder, 3, "lighthouse");
        holder->SetActive(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(chooser->lighthouse[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown) << i;
    }
    EXPECT_EQ(Lighthouse_OpenWorld::VariantFor(5, 0), -1) << "no variants: nothing to show";
}

TEST_F(AreaDressingTest, RocksAreThinnedByTheTable) {
    // Ones at 2, 4, 6, 8, 9, 11 among the first entries.
    PlayerWrite(Player::area) = 3;
    GameObject* holder = GameObject::Create("Rocks");
    auto* rocks = holder->AddComponent<RandomSceneRocks>();
    rocks->rocks = Children(holder, 7, "rock");
    Engine::Get().RunFrame(1.0f / 60);
    // Area 3: rock i reads entry 3 + i: 3 0, 4 1, 5 0, 6 1, 7 0, 8 1, 9 1.
    const bool kept[7] = {false, true, false, true, false, true, true};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<bool>(rocks->rocks[static_cast<std::size_t>(i)]), kept[i]) << i;

    int ones = 0;
    for (int v : RandomSceneRocks::rnd) ones += v;
    EXPECT_EQ(ones, 28);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(RandomSceneRocks::Keeps(-3, i), RandomSceneRocks::Keeps(3, i));
    EXPECT_EQ(RandomSceneRocks::Keeps(64 + 3, 0), RandomSceneRocks::Keeps(3, 0));
}

}  // namespace
