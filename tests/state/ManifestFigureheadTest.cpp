// The figurehead a new ship record draws from the customisation catalogue.
#include <gtest/gtest.h>

#include <set>

#include "state/GalionModel.h"
#include "state/GalionPack.h"
#include "state/Manifest.h"
#include "state/ShipCustomizationData.h"
#include "state/ShipDataElement.h"
#include "state/Special.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"

namespace {

class ManifestFigureheadTest : public PlayerFixture {
protected:
    // The base SetUp must run first, because ShipData::inst is used right after it. The three
    // types are added before InitiateData, so that it takes them in along with the others.
    void SetUp() override {
        PlayerFixture::SetUp();
        GameObject* root = ShipData::inst->gameObject();
        AddShipType(root, 1081, eShipType::manowar, 900, 400, 400, 900, {20, 20, 2, 2}, {}, {})->purpose =
            eShipPurpose::premium;
        AddShipType(root, 1082, eShipType::manowar, 900, 400, 400, 900, {20, 20, 2, 2}, {}, {})->keepDefaultGalion =
            true;
        AddShipType(root, 202, eShipType::cutter, 80, 40, 40, 200, {4, 4, 0, 0}, {}, {})->purpose = eShipPurpose::civil;
        ShipData::inst->InitiateData();
        for (const auto& g : ShipCustomizationData::GetGalions()) all.insert(g->uid);
        // Null entries and figureheads without a model are left out, so a draw that returns one of
        // those from the first pack fails the test.
        for (const auto& g : ShipCustomizationData::Instance()->galionPacks[0]->galions)
            if (g && g->HasModel()) firstPack.insert(g->uid);
        ASSERT_GT(all.size(), firstPack.size()) << "the catalogue has figureheads beyond the first pack";
    }
    // The figurehead is drawn inside Init, so a fresh record is needed for each draw. A result of
    // -2 means that none was drawn.
    int Draw(int typeID) {
        Manifest m;
        m.Init(eManifest::ship, typeID, 0);
        return m.galionUID;
    }
    std::set<int> all, firstPack;
};

TEST_F(ManifestFigureheadTest, PremiumAndMilitaryTypesDrawCivilAndKeepingTypesDoNot) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(all.count(Draw(1081))) << "a premium type always draws one of all figureheads";
        EXPECT_EQ(Draw(1082), -2);
        EXPECT_EQ(Draw(202), -2);
    }
    // A military type of tier 2 and up: three in ten, from the first pack without the
    // premium customisation, from all with it.
    PlayerWrite(Player::special) = std::make_shared<Special>();
    std::set<int> seen;
    int drawn = 0;
    for (int i = 0; i < 300; ++i) {
        int uid = Draw(653);
        if (uid == -2) continue;
        ++drawn;
        EXPECT_TRUE(firstPack.count(uid)) << uid;
    }
    // Three in ten of 300 gives about 90 draws; the limits of 54 and 126 leave wide room for
    // chance but still catch a clearly different rate.
    EXPECT_GT(drawn, 300 * 18 / 100);
    EXPECT_LT(drawn, 300 * 42 / 100);
    Player::special->SetPremiumCustomization();
    // The same type is drawn again after the premium customisation is set. A single figurehead
    // from outside the first pack is enough to show that the choice has widened.
    for (int i = 0; i < 300; ++i)
        if (int uid = Draw(653); uid != -2) seen.insert(uid);
    bool beyondFirst = false;
    for (int uid : seen) beyondFirst = beyondFirst || !firstPack.count(uid);
    EXPECT_TRUE(beyondFirst);
}

}  // namespace
