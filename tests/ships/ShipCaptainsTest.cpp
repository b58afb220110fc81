// Tests of the captain bonuses that depend on the ship's rules: the submarine's ram and
// fire multipliers with and without Orrick, Orrick aboard another ship, and the fog that
// Tamsyl brings and takes away. Values are the built-in ones of the ship class.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "ships/Ship.h"
#include "state/Captains.h"
#include "state/eCaptain.h"
#include "support/FleetFixture.h"

namespace {

class ShipCaptainsTest : public FleetFixture {
protected:
    Ship* WithCaptains(std::initializer_list<eCaptain> captains, bool nautilus) {
        auto m = Record(-1);
        m->nautilus = nautilus;
        m->captains = std::make_shared<Captains>();
        for (eCaptain c : captains) EXPECT_TRUE(m->captains->AddCaptain(static_cast<int>(c)));
        Ship* s = m->SpawnShip(0, 0, 0, 0);
        EXPECT_NE(s, nullptr);
        Ship::SetParty(s, 0);  // the player's, as the fleet's spawn seats it
        return s;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
};

TEST_F(ShipCaptainsTest, RamAndFireMultipliersFollowTheSubmarineRules) {
    struct Case {
        const char* name;
        std::initializer_list<eCaptain> captains;
        bool nautilus, boosting;
        float ram, fire;
    };
    const Case cases[] = {
        {"submarine, Orrick and Coldray, idle", {eCaptain::Orrick, eCaptain::Coldray}, true, false, 2.5f + 3, 30},
        {"submarine, Orrick and Coldray, boosting", {eCaptain::Orrick, eCaptain::Coldray}, true, true, 3 + 3, 30},
        {"submarine, Tellquin", {eCaptain::Tellquin}, true, false, 1.5f, 20 + 1},
        {"another ship, Orrick", {eCaptain::Orrick}, false, false, 3, 1},
        {"another ship, Orrick and Coldray", {eCaptain::Orrick, eCaptain::Coldray}, false, false, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* s = WithCaptains(c.captains, c.nautilus);
        s->speedAccelerateLeftTime = c.boosting ? 1.0f : 0.0f;
        s->UpdateShipCaptainParams();
        EXPECT_FLOAT_EQ(s->captainRamMul, c.ram);
        EXPECT_FLOAT_EQ(s->captainFireMul, c.fire);
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipCaptainsTest, TamsylBringsAFogThatGoesWithHer) {
    Ship* s = WithCaptains({eCaptain::Tamsyl}, false);
    Frames(4);
    ASSERT_TRUE(s->captainFog);
    EXPECT_FLOAT_EQ(s->captainHitMul, 0.5f);
    EXPECT_EQ(s->captainFog->transform()->parent(), s->transform());
    Ref<GameObject> fog = s->captainFog;
    s->manifest->captains->RemoveCaptain(static_cast<int>(eCaptain::Tamsyl));
    s->manifest->captains->updateCaptains = true;
    Frames(2);
    EXPECT_FALSE(fog) << "removed on the next frame";
    EXPECT_FLOAT_EQ(s->captainHitMul, 1);
}

}  // namespace
