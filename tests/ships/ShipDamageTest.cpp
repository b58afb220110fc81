// Tests of the ship's damage model: hits through the hit zones by kind, whole points with
// carried fractions, immunity, cannon knock-out, surrender at the minimum crew and the loss
// of a ship. Ships are sloops set out at sea; hits are aimed by CannonBall::hitPos as every
// dealer does.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/Ship_Collision.h"
#include "state/Captains.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPackets.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "looks/FireOnWater.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Templates.h"
#include "platform/render/ParticleSystem.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"
#include "support/BroadsideFixture.h"

namespace {

class ShipDamageTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // Hull 100 and 30 crew for the floors, and a whaler.
        AddTypes({{111, eShipType::sloop, 100, 30, 30, 100}, {2390, eShipType::whaler, 50, 30, 20, 100}});
        PlayerWrite(Player::pirateFlags) = std::make_shared<Upgrade>();
    }

    static Ship_Collision* Zone(Ship* s, hpType kind) {
        for (Ship_Collision* z : s->GetComponentsInChildren<Ship_Collision>())
            if (z->type == kind) return z;
        return nullptr;
    }
    // Aims the next hit at the ship's right side (or its bow or stern).
    static void AimRight(Ship* s) { CannonBall::hitPos = s->transform()->position() + Vector3(3, 0, 0); }

    // Under full sails, so that sail damage is not reduced by furled cloth.
    Ship* Target(int party = 3, int type = 111) {
        Ship* s = SetOut(party, 0, 0, 100, type);
        s->FullSail();
        Frames(1);
        s->rank = 0;
        return s;
    }
};

TEST_F(ShipDamageTest, ZonesDispatchEachKindOfHit) {
    struct Case {
        const char* name;
        hpType zone, kind;
        float damage;
        int hull, sail, crew;  // points lost
    };
    const Case cases[] = {
        {"ball on the hull: full hull, a tenth to sails and crew", hpType::hull, hpType::hull, 20, 20, 2, 2},
        {"chain shot on the hull does nothing", hpType::hull, hpType::sail, 20, 0, 0, 0},
        {"a ball on the sails: a tenth to the sails only", hpType::sail, hpType::hull, 20, 0, 2, 0},
        {"chain shot on the sails", hpType::sail, hpType::sail, 20, 0, 20, 0},
        {"grapeshot scaled by the intact hull", hpType::hull, hpType::crew, 20, 0, 0, 2},
        {"an explosive shell: hull only", hpType::hull, hpType::expl, 20, 20, 0, 0},
        {"the ram bow takes a ball as the hull", hpType::bow, hpType::hull, 20, 20, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* s = Target();
        Manifest& m = *s->manifest;
        const int hull = m.hull, sail = m.sail, crew = m.crew;
        AimRight(s);
        CannonBall::hitPos.z += 1;  // ahead of amidships: the front sails
        Ship_Collision* z = Zone(s, c.zone);
        ASSERT_NE(z, nullptr);
        EXPECT_TRUE(z->CanHit(4));
        EXPECT_FALSE(z->CanHit(3)) << "a ship does not hit its own party";
        z->Hit(c.damage, c.kind, 4, 0);
        EXPECT_EQ(hull - m.hull, c.hull);
        EXPECT_EQ(sail - m.sail, c.sail);
        EXPECT_EQ(crew - m.crew, c.crew);
        EXPECT_EQ(m.hullLeft, hull) << "the right side was hit";
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipDamageTest, WholePointsCarryTheirFractionsAndMissionDamageIsCapped) {
    Ship* s = Target();
    Manifest& m = *s->manifest;
    AimRight(s);
    const int hull = m.hull;
    s->HitHull(0.6f, 4);
    EXPECT_EQ(m.hull, hull);
    s->HitHull(0.6f, 4);
    EXPECT_EQ(m.hull, hull - 1);
    PlayerWrite(Player::missionDamage) = 0;
    s->HitHull(1000, 4);
    EXPECT_EQ(m.hull, 0);
    EXPECT_EQ(Player::missionDamage, hull - 1) << "no more than the side still had";
    EXPECT_TRUE(s->sinking);
    EXPECT_EQ(ShipsManager::FindNearestShip(s->transform()->position(), 10), nullptr) << "left the registry";
}

TEST_F(ShipDamageTest, APartlyImmortalShipStopsAtItsFloorAndThenTakesNothing) {
    Ship* s = Target();
    Manifest& m = *s->manifest;
    s->SetPartialImmortalPercent(30);
    AimRight(s);
    s->HitHull(80, 4);
    EXPECT_EQ(m.hull, 30);
    EXPECT_TRUE(s->IsImmortalOn());
    const int sail = m.sail, crew = m.crew;
    s->Hit(50, hpType::hull, 4);
    s->HitCrew(10, false, 4, false);
    EXPECT_EQ(m.hull, 30);
    EXPECT_EQ(m.sail, sail);
    EXPECT_EQ(m.crew, crew);
}

TEST_F(ShipDamageTest, AllShipsImmuneRefusesEverything) {
    Ship* s = Target();
    Ship::SetAllShipsImmune(1);
    EXPECT_TRUE(Ship::IsAllShipsImmuneOn());
    const int hull = s->manifest->hull;
    AimRight(s);
    s->Hit(30, hpType::hull, 4);
    EXPECT_EQ(s->manifest->hull, hull);
    Ship::SetAllShipsImmune(0);
}

TEST_F(ShipDamageTest, ThePlayersShipTakesNoHullDamageWhileTheHudIsHidden) {
    Ship* s = Target(0);
    Manifest& m = *s->manifest;
    const int hull = m.hull, sail = m.sail, crew = m.crew;
    AimRight(s);
    s->Hit(20, hpType::hull, 4);
    EXPECT_EQ(m.hull, hull);
    EXPECT_EQ(m.sail, sail - 2);
    EXPECT_EQ(m.crew, crew - 2);
}

TEST_F(ShipDamageTest, TheCrewStrikesTheFlagAtExactlyTheMinimumCrew) {
    const int minCrew = ShipData::GetMinCrew(111);  // 35 % of 30: 10.5, rounded to even
    ASSERT_EQ(minCrew, 10);
    for (int above : {2, 1}) {
        Ship* s = Target();
        Manifest& m = *s->manifest;
        m.crew = minCrew + above;
        AimRight(s);
        s->HitCrew(1, false, 4, false);
        if (above == 2) {
            EXPECT_EQ(s->party, 3);
            EXPECT_EQ(m.crew, minCrew + 1);
        } else {
            EXPECT_EQ(s->party, 14);
            EXPECT_EQ(s->partyBeforeWhiteFlag, 3);
            EXPECT_LE(m.crew, 1) << "most of the crew leaves a surrendered ship";
            EXPECT_EQ(s->GetSailState(), eSailState::none);
            EXPECT_TRUE(s->IsAlive());
        }
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipDamageTest, SmugglersBurnTheirShipAndAWhalerLeavesOilOnTheWater) {
    auto fires = [] {
        int n = 0;
        GameObject::VisitLoaded([&](GameObject& g) {
            if (g.name().rfind("FireOnWater", 0) == 0 && !g.isDestroyPending()) ++n;
        });
        return n;
    };
    Ship* smugglers = Target(15);
    smugglers->manifest->crew = ShipData::GetMinCrew(111) + 1;
    AimRight(smugglers);
    smugglers->HitCrew(1, false, 4, false);
    EXPECT_TRUE(smugglers->sinking);
    EXPECT_EQ(smugglers->party, 15) << "no white flag";
    EXPECT_EQ(fires(), 1);

    Ship* whaler = Target(3, 2390);
    AimRight(whaler);
    whaler->HitHull(1000, 4);
    EXPECT_TRUE(whaler->sinking);
    EXPECT_EQ(fires(), 2);
}

TEST_F(ShipDamageTest, CannonsAreKnockedOutOnlyWithAFullHitMultiplierAndNeverOnANautilus) {
    struct Case {
        float hitMul;
        bool nautilus;
        bool loses;
    };
    for (Case c : {Case{1, false, true}, Case{0.9f, false, false}, Case{1, true, false}}) {
        Ship* s = Target();
        CannonBattery* right = s->GetBattery(0);
        ASSERT_NE(right, nullptr);
        const int guns = right->GetExistingCannons();
        ASSERT_GT(guns, 0);
        s->captainHitMul = c.hitMul;
        s->manifest->nautilus = c.nautilus;
        // A hit of no points still rolls for a cannon: 5 % each, so 300 hits all but surely.
        for (int i = 0; i < 300; ++i) {
            AimRight(s);
            s->HitHull(0, 4);
        }
        EXPECT_EQ(right->GetExistingCannons() < guns, c.loses) << c.hitMul << " " << c.nautilus;
        EXPECT_EQ(s->manifest->GetGunsCount(0), right->GetExistingCannons());
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipDamageTest, APowderRoomExplodesOnlyBelowAThirdOfTheHull) {
    Ship* s = Target();
    Manifest& m = *s->manifest;
    AimRight(s);
    m.hull = 40;  // condition 0.4
    s->HitExplode(1, 4);
    EXPECT_TRUE(s->IsAlive());
    m.hull = 34;
    s->HitExplode(1, 4);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_TRUE(s->sinking);
}

TEST_F(ShipDamageTest, ALostPirateGivesItsFlagAndTheLossRunsOnce) {
    Ship* s = Target(22);
    AimRight(s);
    EXPECT_FALSE(Player::pirateFlags->HasFlag(22));
    s->HitHull(1000, 4);
    EXPECT_TRUE(Player::pirateFlags->HasFlag(22));
    EXPECT_TRUE(s->sinking);
    PlayerWrite(Player::missionDamage) = 0;
    s->HitHull(10, 4);  // a later hit on the lost ship changes nothing more
    EXPECT_EQ(Player::missionDamage, 0);
}

TEST_F(ShipDamageTest, ALostShipLeavesItsWorldMapFleet) {
    Fleet* fleet = Fleet::CreateMarker(true);
    Fleet::Register(fleet);
    fleet->ships.Init(3, static_cast<eParty>(3), eAI::attack);
    (*fleet->ships.type) = {111, 111, 2390};
    Ship* s = Target();
    s->SetFleet(fleet);
    AimRight(s);
    s->HitHull(1000, 4);
    EXPECT_EQ(s->GetFleet(), nullptr);
    EXPECT_EQ(fleet->ships.Count(), 2);
    EXPECT_EQ(Fleet::GetCount(), 1);
}

TEST_F(ShipDamageTest, BurningOilHurtsTheNearestShipEverySecond) {
    Ship* s = Target();
    Manifest& m = *s->manifest;
    const int hull = m.hull + m.hullLeft, sail = m.sail + m.sailBack;
    GameObject* go = GameObject::Create("oil");
    go->transform()->SetPosition(s->transform()->position() + Vector3(5, 0, 0));
    go->AddComponent<FireOnWater>()->InitParty(4);
    Seconds(0.9f);
    EXPECT_EQ(sail, m.sail + m.sailBack) << "the first look comes a second after it starts";
    Seconds(3.6f);
    // Four burns (at 1, 2, 3 and 4 s): half a hull point and a sail point (times the set
    // sails) each.
    EXPECT_EQ(hull - (m.hull + m.hullLeft), 2);
    EXPECT_EQ(sail - (m.sail + m.sailBack), 4);
}

// The shipped template burns with flames and crackles at 0.3 of the battle volume while
// battle sounds are on; switched off, the crackle stops at the next burn.
TEST_F(ShipDamageTest, TheShippedBurningOilShowsFlamesAndCracklesWithTheBattleSounds) {
    Ship* s = Target();
    MUI_data::Set(eCheck::soundBattle, true);
    MUI_data::SetFloat(eSlider::volumeBattle, 0.5f);
    GameObject* t = Templates::Get("FireOnWater");
    ASSERT_NE(t, nullptr);
    GameObject* go = Object::Instantiate(*t, s->transform()->position() + Vector3(5, 0, 0), Quaternion::identity);
    auto* sound = go->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->clip(), nullptr) << "the crackle's clip";
    const auto flames = go->GetComponentsInChildren<ParticleSystem>();
    ASSERT_FALSE(flames.empty());
    Seconds(0.1f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(sound->volume(), 0.15f);
    EXPECT_TRUE(flames.front()->emitting);
    MUI_data::Set(eCheck::soundBattle, false);
    Seconds(1.0f);
    EXPECT_FALSE(sound->isPlaying()) << "stopped at the burn after battle sounds went off";
}

TEST_F(ShipDamageTest, InAMatchDamageToAShipSimulatedElsewhereIsOnlyCollectedForItsOwner) {
    Ship* other = Target(18);  // another player's ship, simulated on its owner's machine
    Ship* mine = Target(17);
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    for (int n : {1, 2}) {
        auto p = std::make_shared<MultiplayerPlayer>();
        p->networkNum = n;
        p->party = n == 1 ? 17 : 18;
        p->team = n - 1;  // enemies: only an enemy's shot wounds a ship
        game->players.push_back(p);
    }
    game->localPlayerNum = 1;
    other->InitMultiplayer(true, false);
    mine->InitMultiplayer(false, false);
    const int otherHull = other->manifest->hullLeft, mineHull = mine->manifest->hullLeft;
    CannonBall::hitPos = other->transform()->position() - Vector3(3, 0, 0);
    other->HitHull(12, 17);  // the local player's shot
    other->HitHull(12, 19);  // someone else's: that shooter sends it
    EXPECT_EQ(other->manifest->hullLeft, otherHull) << "the owner applies it";
    EXPECT_FLOAT_EQ(other->netClientDamageHullLeft, 12);
    CannonBall::hitPos = mine->transform()->position() - Vector3(3, 0, 0);
    mine->HitHull(12, 18);  // the other player sends this one to us
    EXPECT_EQ(mine->manifest->hullLeft, mineHull);
    mine->HitHull(12, 52);  // a fort or a collision
    EXPECT_EQ(mine->manifest->hullLeft, mineHull - 12);
    // A computer ship of the match is simulated by the host.
    mine->InitMultiplayer(false, true);
    EXPECT_TRUE(mine->IsMultiplayerClient());
    game->serverPlayerNum = 1;
    EXPECT_FALSE(mine->IsMultiplayerClient());
    Object::DestroyImmediate(game->gameObject());
}

// A peer's reports on its own ship reach the copy here through the match packets; the
// owner alone may send them.
TEST_F(ShipDamageTest, InAMatchThePeersReportsOnItsShipReachTheCopy) {
    Ship* copy = Target(18);
    copy->multiplayerID = 3;
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    game->players.clear();
    for (int n : {1, 2}) {
        auto p = std::make_shared<MultiplayerPlayer>();
        p->networkNum = n;
        p->party = n == 1 ? 17 : 18;
        game->players.push_back(p);
    }
    game->localPlayerNum = game->serverPlayerNum = 1;
    copy->InitMultiplayer(true, false);
    auto deliver = [&](int16_t from, const auto& packet) {
        Velmora::NetByteStream s;
        MultiplayerPackets::Write(s, packet);
        game->Event_receivePacket(nullptr, from, 0, int16_t(packet.number), s.CloneData());
    };
    CannonBattery* right = copy->GetBattery(0);
    ASSERT_NE(right, nullptr);
    const int cannons = right->GetExistingCannons();
    deliver(1, MultiplayerPackets::HitBatteryCannons{18, 3, 0, 0});  // not the owner
    EXPECT_EQ(right->GetExistingCannons(), cannons);
    deliver(2, MultiplayerPackets::HitBatteryCannons{18, 3, 0, 0});
    EXPECT_EQ(right->GetExistingCannons(), cannons - 1);
    EXPECT_EQ(copy->manifest->guns[0], cannons - 1);
    deliver(2, MultiplayerPackets::HitBatteryCannons{18, 3, 7, 0});  // no such battery
    deliver(2, MultiplayerPackets::HitBatteryCannons{18, 3, 0, -1});
    EXPECT_EQ(right->GetExistingCannons(), cannons - 1);

    deliver(2, MultiplayerPackets::OnRemovedPlayerShip{18, 3});
    EXPECT_EQ(copy->GetParty(), 14);
    EXPECT_EQ(copy->GetPartyBeforWhiteFlag(), 18);
    // Under the white flag the ship is still named by its party before it.
    deliver(2, MultiplayerPackets::SetDestroyedShip{18, 3});
    Frames(1);
    EXPECT_EQ(ShipsManager::FindMultiplayerShip(18, 3), nullptr);
    Object::DestroyImmediate(game->gameObject());
}

}  // namespace
