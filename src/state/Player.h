#pragma once
// The one process-wide game state of the campaign and the owner of its save record
// (preference "SaveGame"): a facade over owned value groups, one per concern, whose
// members every other part of the game reads directly. Static, game thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "state/PlayerState.h"
#include "state/eSaveField.h"

class GameObject;
class Location;
class MultiplayerPlayer;
class Manifest;
class Ship;
class Special;
class Upgrade;

class Player {
public:
    using ManifestList = PlayerState::ManifestList;

    // ---- Lifecycle and saves (Player.cpp) ---------------------------------------------
    // Sets the state up once (a stored campaign or a new game); later calls only pay a
    // pending daily reward.
    static void Init();
    // Reads the stored save record and migrates it; false when nothing usable is stored.
    static bool Load();
    // The migrations of a freshly read record.
    static void PostLoadProcess();
    // Reloads the stored record; when nothing loads the whole state is cleared.
    static void RestartMission();
    static void ClearAllMembers();
    static void ClearSavegame(bool deleteOnCloud);
    static void DeleteSaveOnRegisterNewCloudAccount();
    static void OnImportedCloudSave();
    // Whether this version reads a record from elsewhere (the cloud) whole: its format
    // version, every field it holds and every record line, none cut short. The state is
    // cleared afterwards, as after an import (the next start reads the stored record).
    static bool IsReadableRecord(const std::string& text);
    static void PostMapInit();
    static void PostQuestManagerInit();
    static void RaiseChangesCounter() { ++clock.changesCounter; }
    static void ClaimDailyReward();
    static void AddRewardFromMainMenu(int reward);
    // Whether advertisements are removed, also before the state is set up: then read
    // from the stored save record.
    static bool HasRemovedAds();
    static bool IsInTown() { return anchored; }
    // Leaving the campaign for the main menu: the next Init sets the state up afresh.
    static void LeaveCampaign() { lifecycle.initialized = false; }
    static void SetFlag(int party) { atSea.flag = party; }

    // Stores the record, only while the player has a ship at sea; otherwise says why not.
    // While the sea scene is still building the fleet the save waits for it.
    static void Save();
    // Why the player has no ship at sea: no fleet control, a ship that could not be built,
    // or the last ship lost.
    static std::string NoShipReason();
    // The sea scene has not set out the fleet yet, or its controls have not found the
    // ships that were built yet.
    static bool FleetOnItsWay();
    // The sea scene has set out the fleet's ships (the controls' `fleetSpawned`), or its
    // controls have found them: the save that waited for the fleet is made now, or, when no
    // ship could be built, says why not.
    static void OnFleetSpawned();
    static void SaveWaitingForFleet();
    static void SaveAfterReward();
    static void SaveImmediatelyAfterImportantChange();
    static void SaveOnExitToMainMenu();
    static void SaveMultiplayerChanges();
    static void SaveInPoker();

    // ---- The save record (Player_SaveRecord.cpp) ---------------------------------------
    static std::string GetSaveString(bool emptySaveUID = false);
    // Reads a record into the state; false when field 0 is not the current version or a
    // required field cannot be read (see the .cpp for what a damaged record leaves).
    static bool LoadFromString(const std::string& ss);
    // Stores a text under "SaveGame" and flushes the preferences store; false when the
    // flush failed.
    static bool StoreGameSave(const std::string& gameSave);
    static bool HaveGameSave();
    static std::string LoadGameSave();
    static void DeleteGameSave(bool deleteOnCloud);
    static std::string ExportCloudSave();
    static uint32_t GetSaveCloudUserId(const std::string& playerSave);
    static uint32_t GetSaveCloudUserId();
    static uint32_t GetSaveChangesCounter(const std::string& playerSave);
    // The purchase log of a record's text, as stored; empty when the record does not reach
    // it whole.
    static std::vector<std::string> GetSavePurchaseLog(const std::string& playerSave);
    // Where a field lies in a record's fields (split at every ';', the empty field after
    // the final ';' kept), walked from the record table; -1 when the record does not
    // reach it.
    static long SaveFieldIndex(const std::vector<std::string>& fields, eSaveField field);
    static std::string GenerateSaveUID();
    static void ReadFairnessRatingFromPrefs();
    static void ResetFairnessRatingFromPrefs();
    // Keeps the text of a stored record that could not be read whole (once per distinct
    // text) under the first free key of `UnreadableRecordKey`, and says so on the console.
    static void KeepUnreadableRecord(const std::string& text);
    // The n-th key (from 1) of the kept unreadable records: `damagedSaveBackupName`, then
    // that name followed by "_2", "_3", … up to `unreadableRecordsKept`.
    static std::string UnreadableRecordKey(int n);

    // ---- Progress and possessions (Player_Progress.cpp) ---------------------------------
    static int GetGold() { return gold; }
    static void SetGold(int val);
    static void AddGold(int val);
    static int GetExperience() { return experience; }
    static int GetLevel() { return level; }
    static int GetSkillPoints() { return skillPoints; }
    static void AddExperience(int i);
    static void SetLevel(int l);
    static int ExpPerLevel(int l);
    static float ExpProgress();
    static void AddSkillPoints(int i);
    static void AddSkillPoint();
    static int CalcExperienceFromMultiplayerDamage(int damage);

    static void UncoverLocation(int area);
    static bool IsLocationKnown(int area);
    static bool IsLocationKnown(const Location* l);
    static int TownsFound();
    static void AddTown(int t);
    static void RemoveTown(int t);
    static bool IsTownConquered(int t);
    static int GetRandomConqueredTown();
    static void SetTownAggressive(int t, bool aggressive);
    static bool IsTownAggressive(int t);

    static bool HasPremiumMap(int m);
    static void AddPremiumMap(int m);
    static void UncoverAllTownsFromPremiumMap(int m);
    static bool AreAllTownsFromPremiumMapUncovered(int m);
    static void AddTreasureMap(int area);
    static void RemoveTreasureMap(int area);
    static bool IsTreasureInArea(int area);
    // An eParticleSelection value.
    static int ShowLocationParticles(int lArea);

    static std::shared_ptr<Manifest> AddShip(int typeId);
    static void AddManifest(const std::shared_ptr<Manifest>& ma);
    // The special items held, made when there are none yet.
    static Special& HeldSpecial();
    static void RemoveManifest(const std::shared_ptr<Manifest>& ma);
    static int FindManifestIndex(const Manifest* ma);
    static std::shared_ptr<Manifest> GetCaptainManifest(int id, bool onlyCreatedShip = false);
    static void MoveAllCaptainstoNearestShip(Manifest* mFrom, bool onlyExistingShip);

    // ---- Mission start and the fleet at sea (Player_Mission.cpp) -------------------------
    static void StartMission1();
    static void StartMission2();
    static void SpawnShips(const Vector3& pos, bool port, int changeFlag);
    static void SpawnShips(const Vector3& pos, bool port, int changeFlag, Location* loc, const Vector3& mPos,
                           bool openWorldCreatedTown);
    static void SpawnShipsInOpenWorldCreatedTown(Location* loc, GameObject* townGO);
    static Vector3 GetPortShipPos(int i) { return Vector3(0, 0, 30.0f * float(i)); }
    static void SpawnNewShip(const std::shared_ptr<Manifest>& m, bool shipBook, bool select = true);
    static void OnOffsetPositions(const Vector3& offset);
    static void Anchor();
    static void UnAnchor();
    static bool IsAnchored() { return anchored; }
    static bool IsInTown(bool /*checkMultiplayer*/) { return anchored; }
    // An eLocSize.
    static int GetLocSize();
    // Damage the player's ships dealt to other parties in this mission.
    static void AddMissionDamage(int damage) { atSea.missionDamage += damage; }

    // ---- Fleet operations and queries (Player_Fleet.cpp) --------------------------------
    static std::shared_ptr<Manifest> CreateBoughtShip(int typeID, const std::string& purchaseInfo, bool premium,
                                                      bool shipBook);
    static void CreateBoughtShip(const std::shared_ptr<Manifest>& m, bool premium, bool shipBook);
    static void InitBoughtShipNameAndColor(Manifest& m);
    static void CreateGiftShip(const std::shared_ptr<Manifest>& m);
    static void RemoveShip(const std::shared_ptr<Manifest>& m);
    static void ChangeShipOrder(const std::shared_ptr<Manifest>& m1, const std::shared_ptr<Manifest>& m2);
    static void OnSetShipBookMode(bool on);
    static void RemoveShipBookShip();
    static void CreateShipBookShip(int typeID);
    static bool IsInPlayerTown();
    static bool IsPlayerTown(int a);
    static int GetNumberOfManifestsInThisArea();
    static int GetNumberOfManifestsForShop();
    static int GetNumberOfShipsNear();
    static int GetNumberOfShipsInArea(int a);
    static int GetNumberOfManifestsInThisBaseForCargoExchange();
    static std::shared_ptr<Manifest> GetNextManifestInThisBase(const Manifest* m1, const Manifest* m2);
    static std::shared_ptr<Manifest> GetPrevManifestInThisBase(const Manifest* m1, const Manifest* m2);
    static std::shared_ptr<Manifest> GetBuildingManifestInThisBase(int type);
    static std::shared_ptr<Manifest> GetBuildingManifestInBase(int type, int barea);
    static std::shared_ptr<Manifest> GetWarehouseManifestInThisBase();
    static std::shared_ptr<Manifest> GetShipyardManifestInThisBase();
    static std::shared_ptr<Manifest> GetMerchantGuildManifestInThisBase();
    static std::shared_ptr<Manifest> GetConstructionOfficeManifestInThisBase();
    static std::shared_ptr<Manifest> GetShopManifestInThisBase();
    static bool IsShopInThisBase();
    // 16 entries indexed by eBuilding; empty when there is no record list.
    static ManifestList GetBuildingsInThisBase();
    static int GetFortLevel();
    static int GetFortLevel(int inArea);
    static int GetLighthouseLevel();
    static int GetLighthouseLevel(int inArea);
    static int GetMaxHousesCountInBase();
    // The fleet's ships at sea in list order; none when no ship qualifies, an empty list
    // when there is no record list.
    static std::optional<std::vector<Ship*>> GetSpawnedShips(bool onlyPlayerParty = true,
                                                             bool includeWithoutMinCrew = true);
    static ManifestList GetShipsManifestsInArea(int a);
    static ManifestList GetShipsManifestsAvailableForMultiplayer();
    static bool HaveShipsManifestsAvailableForMultiplayerMatchingTier(int minTier, int maxTier);
    static uint32_t GetShipsTiersMasksAvailableForMultiplayer();
    static std::shared_ptr<Manifest> FindManifestByUID(int uid);
    static int ShipsInTownsCount();
    static int TotalShipsCount();
    static int CountShipOfType(int type);
    static int CountConqueredTownsOfParty(int p);
    static int CountKnownLocationsOfParty(int p);
    static int CountCargoInAllShips(int cargo);
    static int ClearCargoInAllShips(int cargo);
    static int ClearCargoInAllShips(int cargo, int clearCount);

    // ---- Voyages and passed time (Player_Voyage.cpp) ------------------------------------
    static void SetDestinationPos(int a, const Vector3& p);
    static void MapSailing();
    static void SwitchToTown();
    static void SkipDays(int d);
    static int TripHours(int distInMiles) { return int(double(distInMiles) / 5.0); }
    static float MapSpeed() { return 5.0f; }
    static bool CanSailTo(int newArea, int /*party*/) { return newArea != area; }
    static void MoveTo(const Vector3& pos, bool allShips);
    static void ProcessBuildings();
    static void ProcessShipsLeftOnSea();
    static void AddInfoMerchantsAutoCargo(int cargoType, int cnt);
    static int GetCrewPayment();
    static int Deserters();
    static int HirePrice() { return 5; }
    static float HireCrewMul() { return 1.0f; }
    static void WeeklyMaintanence();
    // The merchant guild's report was shown: its gold and goods start again from nothing.
    static void ClearMerchantGuildReport();

    // ---- The fleet in a match (Player_Match.cpp) ----------------------------------------
    static void StartMulti();
    static void StartMissionMulti1();
    static void StartMissionMulti2();
    static void SpawnShipsMulti(MultiplayerPlayer* player, const Vector3& pos);
    static void EndMultiMission();
    // result: an eBackFromMulti value (Victory 0 ... BackFromSessionMenu 5).
    static void BackFromMulti(int result);
    static void AfterTransationInMultiplayerShop() { SaveMultiplayerChanges(); }
    // The next match id of a thing the fleet places (a ship, a barrel); each call takes one.
    static int TakeMultiplayerID() { return match.nextMultiplayerID++; }

    // ---- Game clock (Player_Clock.cpp) ---------------------------------------------------
    static void AddMinutes(int m);
    static void AddHours(int h);
    static void AddDays(int d);

    // ---- Ship blueprints and treasure-map finds (Player_ShipPlans.cpp) -------------------
    static void AddShipPlans(int id, int percent);
    static void RestoreShipPlans(int id, int percent);
    static void SetShipPlans(int id, int percent, bool increase);
    static int SearchShipPlan(int id);
    static int GetShipPlansPercent(int id);
    static const std::optional<std::vector<int>>& GetShipPlans() { return shipPlans; }
    static void TestResetShipPlans();
    static void PrintPlans() {}
    static int MaxShipClass() { return maxShipClass; }
    static void UnlockShipClass(int c) { plans.maxShipClass = c; }
    static std::string FoundShipPlans();
    static void AddShipPlanDevelopment(int id, int percentPerDay);
    static bool HaveShipPlanInDevelopment(int id);
    static int GetShipPlanInDevelopmentPercentPerDay(int id);
    static int GetShipPlanInDevelopmentArea(int id);
    static bool HaveShipPlanInDevelopmentInCurrentArea();
    static void StepShipPlansDevelopment(int days);
    static void UpdateShipPlansInDevelopment();
    static void OnDemolishedBuilding(int type);
    static bool HaveTreasureMap() { return treasureMap.has_value(); }
    // The treasure island the player sails to dig on.
    static void SetTreasureIslandArea(int area) { plans.currTreasureIslandArea = area; }
    static bool FoundNextTreasureMap(int chance);
    static bool FoundNextTreasureMap_FromWreck();
    static bool FoundNextTreasureMap_FromFloatingSailor();
    static bool FoundNextTreasureMap_FromCapturedPirateShip();
    static bool FoundNextTreasureMap_FromTreasureIslandChest();
    static bool FoundNextTreasureMap();
    static std::string GetNextTreasureMapFoundText();

    // ---- Counters, lists and logs (Player_Counters.cpp) ----------------------------------
    static bool HaveUsedFreeBonusItem(int id);
    static void SetUsedFreeBonusItem(int id);
    static Color GetCustomizedShipColor(int i);
    static void SetCustomizedShipColor(int i, const Color& col);
    static void SetCustomizedShipColors(std::vector<Color> colors) { counters.customizedShipColors = std::move(colors); }
    static bool IsNetBannedPlayerID(uint32_t uid);
    static void AddNetBannedPlayerID(uint32_t uid, const std::string& name);
    static void ClearNetBannedPlayersIDs(bool saveChanges);
    static bool IsUsingMultiplayerFairnessRating();
    static int GetMultiplayerFairnessRating();
    static bool IsLowLevelMultiplayerFairnessRating();
    static void UpdateFairnessRatingOnStartMultiplayerGame();
    static void UpdateFairnessRatingOnEndMultiplayerGame(bool disconnected);
    static void StepMultiplayerFairnessRating();
    static void SaveFairnessRatingToPrefs();
    static void ResetCurrentChallangeOfTheDay();
    static void IncreaseCurrentChallangeOfTheDayCounter(int id, int counterNum, int val);
    static int GetCurrentChallangeOfTheDayCounter(int id, int counterNum);
    static void OnCompletedChallangeOfTheDay(int id);
    static int GetRubyCount() { return currentRubyCount; }
    static int GetTotalReceivedRubyCount() { return totalReceivedRubyCount; }
    static void UseRuby(int cnt);
    static void RestoreRubies(int cnt);
    static void AddRubiesFromOtherSource(int cnt);
    static void PurchaseRubies(int cnt);
    static void AddTestRuby();
    static void TestResetChallanges();
    static void AddInAppPurchaseLog(const std::string& inAppLog);
    static const std::vector<std::string>& GetInAppPurchaseLog() { return inAppPurchasesLog; }
    static bool HaveAnyInAppPurchases() { return !inAppPurchasesLog.empty(); }
    static int CountPurchasedInAppShips();
    static int CountPurchasedInApps(const std::string& countSku);
    static void AddSolvedSpecialTutorialStep(int num);
    static bool IsSolvedSpecialTutorialStep(int num);
    static void SetChallangesData(const std::string& key, const std::string& val);
    static void RemoveChallangesData(const std::string& key);
    static std::string GetChallangesData(const std::string& key);
    static void AddPromoSku(const std::string& sku);

    // ---- The state: one owned value per concern (PlayerState.h) -------------------------
    // ClearAllMembers resets the groups and says what survives a cleared state. Only
    // Player's own files reach the groups (its save record through PlayerRecordGroups, in
    // Player_SaveRecord.cpp); the members the game names are read-only references into
    // them, so that callers read Player::gold as before and change the state only through
    // the operations above.
private:
    friend struct PlayerRecordGroups;
    static inline PlayerState::SaveRecordState record;          // the save's identity, what the last reading found
    static inline PlayerState::Lifecycle lifecycle;             // set up or not, gold waiting for a new game
    static inline PlayerState::Clock clock;                     // day, hour, minute and the changes counter
    static inline PlayerState::Whereabouts whereabouts;         // area, world-map position, anchorage, destination
    static inline PlayerState::Progress progress;               // gold, experience, level, skill points and skills
    static inline PlayerState::Possessions possessions;         // records, bought features, maps, pirate flags
    static inline PlayerState::Conquest conquest;               // conquered, hostile and known places
    static inline PlayerState::ShipPlans plans;                 // ship plans, their development, the class unlocked
    static inline PlayerState::Rubies rubies;                   // rubies held and ever received
    static inline PlayerState::Fairness fairness;               // the match fairness rating
    static inline PlayerState::NetBans netBans;                 // banned match players
    static inline PlayerState::ChallengeOfTheDay challengeOfTheDay; // the challenge of the day
    static inline PlayerState::Counters counters;               // bonus items, colours, purchases, tutorial steps
    static inline PlayerState::WeeklyAccounts weeklyAccounts;   // crew payment and the merchant guild report
    static inline PlayerState::AtSea atSea;                     // flag, party, spawning, mission score, ship book
    static inline PlayerState::Match match;                     // the fleet in a match

public:
    // ---- The members by their names, group by group --------------------------------------
    static inline const int32_t& saveVersion = record.saveVersion;
    static inline const std::string& saveUID = record.saveUID;
    static inline const int32_t& startGameCloudSaveUserID = record.startGameCloudSaveUserID;
    static inline const std::string& unknownRestOfSave = record.unknownRestOfSave;
    static inline const bool& loadededver17orLater = record.loadededver17orLater;
    static inline const bool& loadededver21orLater = record.loadededver21orLater;
    static inline const bool& lastLoadDamaged = record.lastLoadDamaged;

    static inline const bool& initialized = lifecycle.initialized;
    static inline const int32_t& addInitGold = lifecycle.addInitGold;

    static inline const int32_t& day = clock.day;
    static inline const int32_t& hour = clock.hour;
    static inline const int32_t& minute = clock.minute;
    static inline const int32_t& changesCounter = clock.changesCounter;

    static inline const int32_t& area = whereabouts.area;
    static inline const int32_t& prevArea = whereabouts.prevArea;
    static inline const Vector3& mapPos = whereabouts.mapPos;
    static inline const bool& anchored = whereabouts.anchored;
    static inline const Vector3& destinationPos = whereabouts.destinationPos;
    static inline const int32_t& destinationArea = whereabouts.destinationArea;

    static inline const int32_t& gold = progress.gold;
    static inline const int32_t& experience = progress.experience;
    static inline const int32_t& skillPoints = progress.skillPoints;
    static inline const int32_t& level = progress.level;
    static inline const std::shared_ptr<Upgrade>& upgrade = progress.upgrade;

    static inline const std::optional<ManifestList>& manifest = possessions.manifest;
    static inline const std::shared_ptr<Special>& special = possessions.special;
    static inline const std::optional<std::vector<int32_t>>& treasureMap = possessions.treasureMap;
    static inline const std::optional<std::vector<int32_t>>& premiumMap = possessions.premiumMap;
    static inline const std::shared_ptr<Upgrade>& pirateFlags = possessions.pirateFlags;

    static inline const std::optional<std::vector<int32_t>>& towns = conquest.towns;
    static inline const std::optional<std::vector<int32_t>>& townsConquerDay = conquest.townsConquerDay;
    static inline const std::map<int32_t, bool>& aggressiveTowns = conquest.aggressiveTowns;
    static inline const std::optional<std::vector<int32_t>>& knownLocations = conquest.knownLocations;

    static inline const std::optional<std::vector<int32_t>>& shipPlans = plans.shipPlans;
    static inline const std::vector<int32_t>& shipPlansDeveloped = plans.shipPlansDeveloped;
    static inline const int32_t& maxShipClass = plans.maxShipClass;
    static inline const int32_t& currTreasureIslandArea = plans.currTreasureIslandArea;

    static inline const int32_t& currentRubyCount = rubies.currentRubyCount;
    static inline const int32_t& totalReceivedRubyCount = rubies.totalReceivedRubyCount;

    static inline const int32_t& netFairnessRatingVal = fairness.netFairnessRatingVal;
    static inline const DateTime& netFairnessRatingUpdateTime = fairness.netFairnessRatingUpdateTime;
    static inline const bool& netFairnessRatingStartedGame = fairness.netFairnessRatingStartedGame;
    static inline const bool& netFairnessRatingChanged = fairness.netFairnessRatingChanged;

    static inline const std::optional<std::vector<uint32_t>>& netBannedPlayersIDs = netBans.netBannedPlayersIDs;
    static inline const std::optional<std::vector<std::string>>& netBannedPlayersNames = netBans.netBannedPlayersNames;
    static inline const bool& netBannedPlayersChanged = netBans.netBannedPlayersChanged;

    static inline const int32_t& lastCompletedChallangeOfTheDayId = challengeOfTheDay.lastCompletedChallangeOfTheDayId;
    static inline const int32_t& currentChallangeOfTheDayId = challengeOfTheDay.currentChallangeOfTheDayId;
    static inline const int32_t& currentChallangeOfTheDayCounter1 = challengeOfTheDay.currentChallangeOfTheDayCounter1;
    static inline const int32_t& currentChallangeOfTheDayCounter2 = challengeOfTheDay.currentChallangeOfTheDayCounter2;

    static inline const std::optional<std::vector<int32_t>>& usedFreeBonusItems = counters.usedFreeBonusItems;
    static inline const std::optional<std::vector<Color>>& customizedShipColors = counters.customizedShipColors;
    static inline const std::vector<std::string>& inAppPurchasesLog = counters.inAppPurchasesLog;
    static inline const std::vector<int32_t>& solvedSpecialTutorialSteps = counters.solvedSpecialTutorialSteps;
    static inline const std::map<std::string, std::string>& challangesData = counters.challangesData;

    static inline const int32_t& lastPaymentDay = weeklyAccounts.lastPaymentDay;
    static inline const int32_t& infoMerchantsAutoGold = weeklyAccounts.infoMerchantsAutoGold;
    static inline const int32_t& infoMerchantsExtraAutoGold = weeklyAccounts.infoMerchantsExtraAutoGold;
    static inline const std::vector<int32_t>& infoMerchantsAutoCargo = weeklyAccounts.infoMerchantsAutoCargo;

    static inline const int32_t& flag = atSea.flag;
    static inline const int32_t& party = atSea.party;
    static inline const int32_t& spawnspread = atSea.spawnspread;
    static inline const int32_t& spawnspreadX = atSea.spawnspreadX;
    static inline const int32_t& spawnspreadport = atSea.spawnspreadport;
    static inline const int32_t& spawnspreadportX = atSea.spawnspreadportX;
    static inline const int32_t& maxspawninrow = atSea.maxspawninrow;
    static inline const Vector3& currSpawnShipsStartPos = atSea.currSpawnShipsStartPos;
    static inline const Vector3& currSpawnShipBookPos = atSea.currSpawnShipBookPos;
    static inline const int32_t& missionDamage = atSea.missionDamage;
    static inline const int32_t& captureExp = atSea.captureExp;
    static inline const bool& canShowAdsInCurrentTrip = atSea.canShowAdsInCurrentTrip;
    static inline const bool& shipBookMode = atSea.shipBookMode;
    static inline Ship* const& shipBeforeBookMode = atSea.shipBeforeBookMode;

    static inline const int32_t& nextMultiplayerID = match.nextMultiplayerID;
    static inline const int32_t& areaBeforeMulti = match.areaBeforeMulti;
    static inline const std::optional<std::vector<eAI>>& lastAIType = match.lastAIType;
    static inline const std::optional<ManifestList>& manifestsRemovedInMultiplayer = match.manifestsRemovedInMultiplayer;

    // ---- Constants -----------------------------------------------------------------------
    static constexpr int32_t currentSaveVersion = 1;
    static constexpr Vector3 TortugaMoveToPos{-2.2f, 4.465f, 0};
    static inline const std::string cloudSaveIDTag = "5@J8#S$3-";
    static inline const std::string inAppLogTag = "#@!INAPPLOG!@#";
    static inline const std::string changesCounterTag = "@$!CCOUNTER!#$";
    static inline const std::string saveGameName = "SaveGame";
    // The key under which a stored record that could not be read is kept before a new
    // game replaces it.
    static inline const std::string damagedSaveBackupName = "SaveGame_unreadable";
    // How many unreadable records are kept; a campaign's record is some tens of kilobytes.
    static constexpr int unreadableRecordsKept = 8;

    // The process-start values of every member, for tests.
    static void ResetForTests();
};
