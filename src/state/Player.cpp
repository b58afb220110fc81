// Player's lifecycle: setting up a new campaign or loading the stored one with its
// migrations, clearing the state, the daily and main-menu rewards, and the save calls.
#include "state/Player.h"

#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "looks/CrewManager.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "ships/ShipControl.h"
#include "shop/DailyReward.h"
#include "state/Captains.h"
#include "state/Economy.h"
#include "state/GameDate.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/ShipData.h"
#include "state/Special.h"
#include "state/Upgrade.h"
#include "ui/MUI_data.h"
#include "world/Fleet.h"
#include "world/FleetManager.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// The first ship of a new campaign.
constexpr int firstShipType = 653;
constexpr int startArea = 235;

bool IsBuilding(const std::shared_ptr<Manifest>& m) { return m && !m->IsShip(); }

// Removes the entries for which `drop` holds: the gap takes the current last entry, which
// is examined in turn (the order of the others is kept, the last ones move).
template <class Pred> bool RemoveFillingFromEnd(Player::ManifestList& list, Pred drop) {
    bool removed = false;
    for (size_t i = 0; i < list.size();) {
        if (drop(list[i])) {
            list[i] = list.back();
            list.pop_back();
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

}  // namespace

void Player::Init() {
    CrewManager::Reset();
    if (initialized) {
        ClaimDailyReward();
        return;
    }
    upgrade = std::make_shared<Upgrade>();
    pirateFlags = std::make_shared<Upgrade>();
    ShipControl::lastSelectedShipUID = 0;
    party = 0;
    flag = 22;
    Party::SetPlayer(0);

    netFairnessRatingUpdateTime = DateTime();
    customizedShipColors.reset();
    netBannedPlayersIDs.reset();
    netBannedPlayersNames.reset();
    netBannedPlayersChanged = false;
    shipPlans.reset();
    netFairnessRatingVal = 0;
    netFairnessRatingStartedGame = netFairnessRatingChanged = false;
    lastCompletedChallangeOfTheDayId = currentChallangeOfTheDayId = 0;
    currentChallangeOfTheDayCounter1 = currentChallangeOfTheDayCounter2 = 0;
    currentRubyCount = totalReceivedRubyCount = 0;
    shipPlansDeveloped.clear();
    aggressiveTowns.clear();

    initialized = true;
    anchored = false;
    special = std::make_shared<Special>();
    special->Init();

    if (Load()) {
        ClaimDailyReward();
        GameDate::Init();
        return;
    }

    gold = 10;
    AddGold(addInitGold);
    mapPos = Vector3(-2.3f, 6.532f, 0);
    area = startArea;
    addInitGold = 0;
    UncoverLocation(startArea);
    day = 0;
    hour = 13;
    minute = 0;
    changesCounter = 0;
    GameDate::Init();
    experience = 0;
    skillPoints = 0;
    maxShipClass = 0;
    level = 1;
    lastPaymentDay = 0;
    nextMultiplayerID = 1;
    manifest.emplace();
    MUI_data::SetNS(eCheckNotSaved::autoFire, false);

    if (auto first = AddShip(firstShipType)) {
        first->myName = Manifest::CleanName(Trl::Get("tFirstShipName"));
        if (!first->captains) first->captains = std::make_shared<Captains>();
        first->captains->AddCaptain(1, 1, 0);
    }

    ClaimDailyReward();
    DevConsole::Log("player starts in area=" + Invariant::ToString(area));
}

bool Player::Load() {
    if (Platform::testVersionWithoutSaves) return false;
    manifestsRemovedInMultiplayer.reset();
    canShowAdsInCurrentTrip = false;
    if (!HaveGameSave()) {
        // A record in a row that the preferences store cannot read (a kind it does not know)
        // is no save this version can load, but it is still the player's campaign: its text is
        // kept like any record that cannot be read, before the new game's first save.
        if (auto unreadable = Prefs::GetUnreadable(saveGameName)) KeepUnreadableRecord(*unreadable);
        return false;
    }
    std::string text = LoadGameSave();
    if (text.empty()) return false;
    bool ok = LoadFromString(text);
    PostLoadProcess();
    // A record this version cannot read (damaged, or from a newer format) must survive the
    // new game or the partial load that follows.
    if (!ok || lastLoadDamaged) KeepUnreadableRecord(text);
    return ok;
}

void Player::PostLoadProcess() {
    if (!manifest) manifest.emplace();
    auto& list = *manifest;

    // Of several buildings of one type in one town only the last in list order stays.
    bool marked = false;
    for (auto& b : list) {
        if (!IsBuilding(b)) continue;
        for (auto& c : list) {
            if (c == b || !IsBuilding(c)) continue;
            if (b->area == c->area && b->typeID == c->typeID && b->typeID != -1) {
                b->typeID = -1;
                marked = true;
            }
        }
    }
    if (marked) RemoveFillingFromEnd(list, [](const std::shared_ptr<Manifest>& m) { return IsBuilding(m) && m->typeID == -1; });

    if (!loadededver17orLater) {
        for (auto& m : list) {
            if (!m || !m->IsShip() || !ShipData::IsPremium(*m, true)) continue;
            m->hull = m->hullLeft = ShipData::GetHull(*m);
            m->sail = m->sailBack = ShipData::GetSail(*m);
        }
    }
    if (!loadededver21orLater) {
        // Older versions kept damage that this one repairs: values above 30 percent of the
        // maximum are raised to it, lower ones stay.
        auto raise = [](int& v, int max) {
            if (v > max * 30 / 100) v = max;
        };
        for (auto& m : list) {
            if (!m || !m->IsShip()) continue;
            int h = ShipData::GetHull(*m), s = ShipData::GetSail(*m), c = ShipData::GetCrew(*m);
            raise(m->hull, h);
            raise(m->hullLeft, h);
            raise(m->sail, s);
            raise(m->sailBack, s);
            raise(m->crew, c);
        }
    }
}

void Player::RestartMission() {
    if (!Load()) {
        initialized = false;
        ClearAllMembers();
    }
}

void Player::ClearAllMembers() {
    flag = 0;
    gold = 0;
    day = hour = area = prevArea = minute = changesCounter = 0;
    saveUID.clear();
    manifest.reset();
    experience = skillPoints = maxShipClass = 0;
    level = 1;
    upgrade.reset();
    towns.reset();
    townsConquerDay.reset();
    treasureMap.reset();
    premiumMap.reset();
    special.reset();
    knownLocations.reset();
    shipPlans.reset();
    pirateFlags.reset();
    anchored = false;
    netFairnessRatingVal = 0;
    netFairnessRatingUpdateTime = DateTime();
    ShipControl::lastSelectedShipUID = 0;
    customizedShipColors.reset();
    netBannedPlayersIDs.reset();
    netBannedPlayersNames.reset();
    netBannedPlayersChanged = false;
    unknownRestOfSave.clear();
    usedFreeBonusItems.reset();
    netFairnessRatingStartedGame = netFairnessRatingChanged = false;
    lastCompletedChallangeOfTheDayId = currentChallangeOfTheDayId = 0;
    currentChallangeOfTheDayCounter1 = currentChallangeOfTheDayCounter2 = 0;
    currentRubyCount = totalReceivedRubyCount = 0;
    shipPlansDeveloped.clear();
    aggressiveTowns.clear();
    inAppPurchasesLog.clear();
    solvedSpecialTutorialSteps.clear();
    challangesData.clear();
    initialized = false;
    party = 0;
    lastPaymentDay = 0;
    lastAIType.reset();
    missionDamage = captureExp = 0;
    currSpawnShipsStartPos = currSpawnShipBookPos = Vector3(0, 0, 0);
    canShowAdsInCurrentTrip = false;
    addInitGold = 0;
    nextMultiplayerID = 1;
    areaBeforeMulti = 0;
    infoMerchantsAutoGold = infoMerchantsExtraAutoGold = 0;
    infoMerchantsAutoCargo.assign(14, 0);
    startGameCloudSaveUserID = CloudSave_UserSession::logged_account_id;

    QuestsManager::ClearAllMembers();
    SideQuestsManager::ClearAllMembers();
    Economy::ClearAll();
    Fleet::ClearAllMembers();
    FleetManager::ClearAllMembers();
    Mission_Smuggler::Clear();
    MUI_data::SetNS(eCheckNotSaved::autoFire, false);
}

void Player::ClearSavegame(bool deleteOnCloud) {
    DevConsole::Log("ClearSavegame()");
    initialized = false;
    manifest.reset();
    DeleteGameSave(deleteOnCloud);
    ClearAllMembers();
}

void Player::DeleteSaveOnRegisterNewCloudAccount() { ClearSavegame(false); }

void Player::OnImportedCloudSave() { ClearAllMembers(); }

void Player::PostMapInit() {
    if (premiumMap)
        for (int m : std::vector<int32_t>(*premiumMap)) UncoverAllTownsFromPremiumMap(m);
    if (!manifest || manifest->empty()) return;
    int removed = 0;
    ManifestList kept;
    kept.reserve(manifest->size());
    for (auto& m : *manifest) {
        if (IsBuilding(m)) {
            const Location* loc = Map::GetLocation(m->area);
            if (!loc || !loc->IsTown() || !IsLocationKnown(loc)) {
                ++removed;
                continue;
            }
        }
        kept.push_back(m);
    }
    if (removed > 0) {
        DevConsole::Log("Removed " + Invariant::ToString(removed) + " buildings broken by FixMissingBuildings");
        manifest = std::move(kept);
    }
}

void Player::PostQuestManagerInit() {
    if (!QuestsManager::IsDoneAction(QuestsManager::mission16WhydahActionUID) || !manifest) return;
    std::shared_ptr<Manifest> from;
    bool hasTarget = false;
    for (auto& m : *manifest) {
        if (!m) continue;
        if (m->typeID == 2471 && !from) from = m;
        if (m->typeID == 2461) hasTarget = true;
    }
    if (from && !hasTarget) {
        from->typeID = 2461;
        from->ClampToMaxValues();
    }
}

void Player::ClaimDailyReward() {
    DailyReward::Load();
    if (DailyReward::rewardGold <= 0 && DailyReward::rewardSkillPoint <= 0 && DailyReward::rewardRepairKit <= 0) return;
    AddGold(DailyReward::rewardGold);
    AddSkillPoints(DailyReward::rewardSkillPoint);
    if (!special) special = std::make_shared<Special>();
    special->AddRepairKit(DailyReward::rewardRepairKit);
    DailyReward::Clear();
    RaiseChangesCounter();
    StoreGameSave(GetSaveString());
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
}

void Player::AddRewardFromMainMenu(int reward) {
    if (!HaveGameSave()) {
        addInitGold += reward;
        return;
    }
    std::string text = LoadGameSave();
    // Field 4, the gold, lies between the fourth and the fifth ';'.
    size_t cut[5];
    size_t from = 0;
    for (size_t& c : cut) {
        c = text.find(';', from);
        if (c == std::string::npos) return;
        from = c + 1;
    }
    std::string_view field(text.data() + cut[3] + 1, cut[4] - cut[3] - 1);
    int64_t value = 0;
    if (Invariant::TryParseLong(field, value)) {
        int64_t sum = std::clamp<int64_t>(value + reward, INT32_MIN, INT32_MAX);
        text = text.substr(0, cut[3] + 1) + Invariant::ToString(int32_t(sum)) + text.substr(cut[4]);
        StoreGameSave(text);
    }
    if (initialized) AddGold(reward);
}

bool Player::HasRemovedAds() {
    if (initialized) return special && special->HasRemovedAds();
    std::string record = LoadGameSave();
    if (record.empty()) return false;
    // Field 3 of the record carries the removed-ads counter on its own.
    auto fields = StringUtil::Split(record, ';');
    if (fields.size() < 4) return false;
    int32_t value = 0;
    return Invariant::TryParseInt(fields[3], value) && value != 0;
}

void Player::ResetForTests() {
    ClearAllMembers();
    // What the process starts with where it differs from a cleared state.
    saveVersion = 1;
    spawnspread = 50, spawnspreadX = 90;
    spawnspreadport = 30, spawnspreadportX = 90;
    maxspawninrow = 6;
    mapPos = Vector3(0, 0, 0);
    flag = 22;
    prevArea = -1;
    currTreasureIslandArea = 0;
    manifestsRemovedInMultiplayer.reset();
    shipBookMode = false;
    shipBeforeBookMode = nullptr;
    startGameCloudSaveUserID = 0;
    loadededver17orLater = loadededver21orLater = false;
    lastLoadDamaged = false;
    destinationPos = Vector3(0, 0, 0);
    destinationArea = 0;
}

void Player::Save() {
    if (!ShipControl::HasShips()) return;
    StoreGameSave(GetSaveString());
}

void Player::SaveAfterReward() {
    RaiseChangesCounter();
    Save();
}

void Player::SaveImmediatelyAfterImportantChange() {
    RaiseChangesCounter();
    Save();
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
}

void Player::SaveOnExitToMainMenu() {
    Save();
    canShowAdsInCurrentTrip = false;
    CloudSave_Controller::ResetLastSendTime();
}

void Player::SaveMultiplayerChanges() { StoreGameSave(GetSaveString()); }

void Player::SaveInPoker() {
    if (StoreGameSave(GetSaveString())) DevConsole::Log("Player.SaveInPoker Success");
}
