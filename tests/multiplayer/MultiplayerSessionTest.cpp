// The session tier of ship types: the class tier, with civil tier-3 ships set apart.
#include <gtest/gtest.h>

#include "multiplayer/MultiplayerSession.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "support/SmallShipCatalogue.h"

namespace {

// Builds a catalogue of four ship types, then checks the mapping in both directions: ship type id
// to session tier, and session tier back to class tier. Resetting the engine and ship data before
// and after keeps these types out of other tests.
TEST(MultiplayerSessionTier, CivilTierThreeShipsAreMatchedApart) {
    Engine::Get().ResetForTests();
    ShipData::ResetForTests();
    MakeSmallShipCatalogue();
    GameObject* root = ShipData::inst->gameObject();
    // Class tiers: brig (6) 3, flute (17) 3, cutter (2) 1.
    AddShipType(root, 601, eShipType::brig, 100, 50, 50, 300, {6, 6, 0, 0}, {}, {});
    AddShipType(root, 602, eShipType::brig, 100, 50, 50, 300, {6, 6, 0, 0}, {}, {})->purpose = eShipPurpose::civil;
    AddShipType(root, 1701, eShipType::flute, 100, 50, 50, 900, {4, 4, 0, 0}, {}, {});
    AddShipType(root, 202, eShipType::cutter, 80, 40, 40, 200, {6, 6, 0, 0}, {}, {})->purpose = eShipPurpose::civil;
    ShipData::inst->InitiateData();
    struct Case {
        int id, sessionTier;
    };
    // Both civil and tier 3 are needed for 13: the civil brig 602 moves from 3 to 13, while the
    // civil cutter 202 stays at 1. An unknown id gives 0.
    for (const Case c : {Case{601, 3}, Case{602, 13}, Case{1701, 13}, Case{202, 1}, Case{99999, 0}}) {
        EXPECT_EQ(MultiplayerSession::GetSessionTier(c.id), c.sessionTier) << c.id;
        // The remainder by ten recovers the class tier, so 13 gives 3 and 1 stays 1.
        EXPECT_EQ(MultiplayerSession::GetTierFromSessionTier(c.sessionTier), c.sessionTier % 10) << c.id;
    }
    Engine::Get().ResetForTests();
    ShipData::ResetForTests();
}

}  // namespace
