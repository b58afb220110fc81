#pragma once
// The value groups of the campaign state, one per concern: plain values whose defaults are
// the process-start values, reset with `= {}`. Player owns one of each and names their
// members (Player.h); the save record table in Player_SaveRecord.cpp places them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/text/DateTime.h"
#include "state/eAI.h"
#include "state/eCargo.h"
#include "state/eParty.h"

class Manifest;
class Ship;
class Special;
class Upgrade;

namespace PlayerState {

using ManifestList = std::vector<std::shared_ptr<Manifest>>;

// The save record's identity and what the last reading found (Player_SaveRecord.cpp).
struct SaveRecordState {
    int32_t saveVersion = 1;
    std::string saveUID;
    int32_t startGameCloudSaveUserID = 0;
    // The trailing fields of a newer save record, written back unchanged.
    std::string unknownRestOfSave;
    bool loadededver17orLater = false, loadededver21orLater = false;
    // The last record read had a part it holds dropped or skipped as unreadable (a
    // record line, or a group that ended the reading early), or its required part was
    // damaged.
    bool lastLoadDamaged = false;
};
// Whether the state is set up, and what waits for a new game (Player.cpp).
struct Lifecycle {
    // The state has been set up (a save loaded or a new game started).
    bool initialized = false;
    // Gold of main-menu rewards earned while no save existed; added to a new game's gold.
    int32_t addInitGold = 0;
};
// The game clock, and the changes of saved state since its last minute (Player_Clock.cpp).
struct Clock {
    int32_t day = 0, hour = 0, minute = 0;
    int32_t changesCounter = 0;
};
// Where the fleet is and where it sails next (Player_Voyage.cpp).
struct Whereabouts {
    int32_t area = 0;
    int32_t prevArea = -1;
    Vector3 mapPos{0, 0, 0};
    bool anchored = false;
    Vector3 destinationPos{0, 0, 0};
    int32_t destinationArea = 0;
};
// The purse, experience, level, skill points and learned skills (Player_Progress.cpp).
struct Progress {
    int32_t gold = 0;
    int32_t experience = 0;
    int32_t skillPoints = 0;
    int32_t level = 1;
    std::shared_ptr<Upgrade> upgrade;
};
// The records, the bought features, the maps and the pirate flags taken (Player_Progress.cpp).
struct Possessions {
    // The player's ship and building records in fleet order; none until set up.
    std::optional<ManifestList> manifest;
    std::shared_ptr<Special> special;
    std::optional<std::vector<int32_t>> treasureMap;
    std::optional<std::vector<int32_t>> premiumMap;
    // The pirate parties (eParty::pirate1 to eParty::lastPirate) whose flags the player
    // has taken; none until set up.
    std::shared_ptr<Upgrade> pirateFlags;
};
// Towns and conquest: conquered and hostile towns, known locations (Player_Progress.cpp).
struct Conquest {
    std::optional<std::vector<int32_t>> towns;
    // The day of each conquest, parallel to towns.
    std::optional<std::vector<int32_t>> townsConquerDay;
    // Towns hostile to the player; only the keys matter.
    std::map<int32_t, bool> aggressiveTowns;
    std::optional<std::vector<int32_t>> knownLocations;
};
// Ship plans, their development, the unlocked class and the treasure island visited
// (Player_ShipPlans.cpp).
struct ShipPlans {
    // Pairs (ship type id, percent).
    std::optional<std::vector<int32_t>> shipPlans;
    // Triples (ship type id, percent per day, area of the construction office).
    std::vector<int32_t> shipPlansDeveloped;
    int32_t maxShipClass = 0;
    int32_t currTreasureIslandArea = 0;
};
// Rubies held and ever received (Player_Counters.cpp).
struct Rubies {
    int32_t currentRubyCount = 0, totalReceivedRubyCount = 0;
};
// The match fairness rating and its bookkeeping (Player_Counters.cpp).
struct Fairness {
    int32_t netFairnessRatingVal = 0;
    DateTime netFairnessRatingUpdateTime;
    bool netFairnessRatingStartedGame = false, netFairnessRatingChanged = false;
};
// Match players the player has banned (Player_Counters.cpp).
struct NetBans {
    std::optional<std::vector<uint32_t>> netBannedPlayersIDs;
    // Their names, parallel to the ids.
    std::optional<std::vector<std::string>> netBannedPlayersNames;
    bool netBannedPlayersChanged = false;
};
// The challenge of the day (Player_Counters.cpp).
struct ChallengeOfTheDay {
    int32_t lastCompletedChallangeOfTheDayId = 0, currentChallangeOfTheDayId = 0;
    int32_t currentChallangeOfTheDayCounter1 = 0, currentChallangeOfTheDayCounter2 = 0;
};
// Counters, lists and logs other parts of the game keep here (Player_Counters.cpp).
struct Counters {
    std::optional<std::vector<int32_t>> usedFreeBonusItems;
    std::optional<std::vector<Color>> customizedShipColors;
    // Each entry Base64 of UTF-8 text whose part before the first '|' is the product id.
    std::vector<std::string> inAppPurchasesLog;
    std::vector<int32_t> solvedSpecialTutorialSteps;
    std::map<std::string, std::string> challangesData;
};
// The weekly crew payment and the merchant guild report (Player_Voyage.cpp).
struct WeeklyAccounts {
    int32_t lastPaymentDay = 0;
    int32_t infoMerchantsAutoGold = 0, infoMerchantsExtraAutoGold = 0;
    // One amount per good.
    std::vector<int32_t> infoMerchantsAutoCargo = std::vector<int32_t>(goodsCount, 0);
};
// The fleet at sea: the flag and party played, the spawn layout and points, the
// mission's score and the ship-book preview (Player_Mission.cpp, Player_Fleet.cpp).
struct AtSea {
    int32_t flag = ToInt(eParty::pirate1);
    // The party the player plays: 0 outside a match, the network party in a match.
    int32_t party = 0;
    int32_t spawnspread = 50, spawnspreadX = 90;
    int32_t spawnspreadport = 30, spawnspreadportX = 90;
    int32_t maxspawninrow = 6;
    Vector3 currSpawnShipsStartPos{0, 0, 0}, currSpawnShipBookPos{0, 0, 0};
    int32_t missionDamage = 0, captureExp = 0;
    // A full-screen advertisement may be shown in the current trip.
    bool canShowAdsInCurrentTrip = false;
    bool shipBookMode = false;
    Ship* shipBeforeBookMode = nullptr;
    // A save was asked for while the sea scene was still building the fleet: it is made
    // once the fleet is at sea.
    bool saveWaitsForFleet = false;
};
// The fleet in a match (Player_Match.cpp).
struct Match {
    int32_t nextMultiplayerID = 1;
    int32_t areaBeforeMulti = 0;
    std::optional<std::vector<eAI>> lastAIType;
    std::optional<ManifestList> manifestsRemovedInMultiplayer;
};

}  // namespace PlayerState
