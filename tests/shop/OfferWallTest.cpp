// The game's own offer wall: offers read from the configuration (languages, line breaks,
// the build's store, web links, refused entries), the installed check through the device
// query, and the claim, which pays once and is kept in the preferences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/DeviceQueries.h"
#include "platform/io/Prefs.h"
#include "shop/OfferWall.h"
#include "state/Player.h"
#include "support/PlayerFixture.h"

namespace {

class OfferWallTest : public PlayerFixture {
protected:
    void TearDown() override {
        ::unsetenv(DeviceQueries::installedAppsVariable);
        PlayerFixture::TearDown();
    }
    static void Config(const std::string& text) {
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(text));
        GameConfig::isInitialized = true;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
};

TEST_F(OfferWallTest, NamesAndDescriptionsTakeTheGamesLanguageWithEnglishAsFallback) {
    const struct {
        const char* language;
        const char* fields;
        const char* name;
    } rows[] = {
        {"FR", "OfferWall_Name_FR = Marées\nOfferWall_Name_EN = Tides\n", "Marées"},
        {"FR", "OfferWall_Name_EN = Tides\nOfferWall_name_fr = Marées\n", "Marées"},
        {"CH", "OfferWall_Name_EN = Tides\nOfferWall_Name_FR = Marées\n", "Tides"},
        {"CH", "OfferWall_Name_FR = Marées\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + ": " + row.fields);
        Trl::SetLanguage(row.language);
        Config(std::string("OfferWall_ID = tides\nOfferWall_GoogleLink = https://example.org/t\n") + row.fields +
               "OfferWall_Description_EN = One\\nTwo\n");
        const auto offers = OfferWall::ReadOffersFromConfig();
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0]->name, row.name);
        EXPECT_EQ(offers[0]->description, "One\nTwo");
    }
}

TEST_F(OfferWallTest, OffersNeedALinkForThisBuildAndAUsableIdAndReward) {
    Config("OfferWall_Reward = 100\n"                                              // before any id: skipped
           "OfferWall_ID = amazon\nOfferWall_AmazonAppstoreLink = https://example.org/a\n"  // not this store
           "OfferWall_ID = web\nOfferWall_GoogleLink = https://example.org/g\nOfferWall_WWWLink = https://example.org/w\n"
           "OfferWall_Reward = 250\n"
           "OfferWall_ID = gyro\nOfferWall_GoogleLink = https://example.org/gy\nOfferWall_GyroRequired = 1\n"
           "OfferWall_ID = two words\nOfferWall_GoogleLink = https://example.org/x\n"
           "OfferWall_ID = greedy\nOfferWall_GoogleLink = https://example.org/n\nOfferWall_Reward = -500\n"
           "OfferWall_ID = rich\nOfferWall_GoogleLink = https://example.org/r\nOfferWall_Reward = 2000000000\n"
           "OfferWall_ID = sloppy\nOfferWall_GoogleLink = https://example.org/s\nOfferWall_Reward = lots\n");
    const auto offers = OfferWall::ReadOffersFromConfig();
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0]->id, "web");
    EXPECT_TRUE(offers[0]->wwwClick) << "the web link came last";
    EXPECT_EQ(offers[0]->installLink, "https://example.org/w");
    EXPECT_EQ(offers[0]->goldReward, 250);
    EXPECT_EQ(offers[1]->goldReward, 0) << "a negative reward would take gold";
    EXPECT_EQ(offers[2]->goldReward, OfferWall::maxGoldReward);
    EXPECT_EQ(offers[3]->goldReward, 0);
}

TEST_F(OfferWallTest, AnInstalledOfferIsClaimedOnceAndTheButtonHidesWithTheLastOne) {
    ::setenv(DeviceQueries::installedAppsVariable, "com.example.one", 1);
    Config("OfferWall_ID = one\nOfferWall_GoogleBundleID = com.example.one\nOfferWall_GoogleLink = https://example.org/1\n"
           "OfferWall_Reward = 300\n"
           "OfferWall_ID = two\nOfferWall_GoogleBundleID = com.example.two\nOfferWall_GoogleLink = https://example.org/2\n");
    GameConfig::isDownloadAttemptFinished = true;
    GameConfig::isDownloadConnectionSucceeded = true;
    Player::Init();
    ASSERT_TRUE(Player::StoreGameSave(Player::GetSaveString()));
    const int gold = Player::GetGold();
    OfferWall* wall = GameObject::Create("OfferWall")->AddComponent<OfferWall>();
    Frames(4);
    ASSERT_TRUE(wall->IsInitializationFinished());
    ASSERT_EQ(wall->GetOfferItems().size(), 2u);
    EXPECT_TRUE(wall->GetOfferItems()[0]->installed);
    EXPECT_FALSE(wall->GetOfferItems()[1]->installed);
    EXPECT_TRUE(wall->IsOpenButtonVisible());

    wall->GiveAppReward(*wall->GetOfferItems()[0], true);
    wall->GiveAppReward(*wall->GetOfferItems()[0], true);
    EXPECT_EQ(Player::GetGold(), gold + 300) << "paid once";
    EXPECT_EQ(Prefs::GetInt("OfferRewarded_one", -1), 300);
    EXPECT_TRUE(wall->IsOpenButtonVisible());
    wall->GiveAppReward(*wall->GetOfferItems()[1], false);
    EXPECT_EQ(Player::GetGold(), gold + 300);
    EXPECT_FALSE(wall->IsOpenButtonVisible()) << "no offer left to claim";
}

}  // namespace
