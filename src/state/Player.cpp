// Player's lifecycle: setting up a new campaign or loading the stored one with its
// migrations, clearing the state, the daily and main-menu rewards, and the save calls.
#include "state/Player.h"

#include <algorithm>
#include <set>

#include "frame/DevConsole.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "looks/CrewManager.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Tutorial.h"
#include "ships/Ship.h"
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

// What a new campaign starts with.
constexpr int firstShipType = 653;
constexpr int firstCaptain = 1;
constexpr int startArea = 235;
constexpr int startGold = 10;
constexpr int startHour = 13;
constexpr Vector3 startMapPos{-2.3f, 6.532f, 0};
constexpr int32_t startFlag = ToInt(eParty::pirate1);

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
    progress.upgrade = std::make_shared<Upgrade>();
    possessions.pirateFlags = std::make_shared<Upgrade>();
    ShipControl::lastSelectedShipUID = 0;
    atSea.party = playerParty;
    atSea.flag = startFlag;
    Party::SetPlayer(playerParty);

    // The match and challenge state starts afresh, loaded or not.
    fairness = {};
    netBans = {};
    challengeOfTheDay = {};
    rubies = {};
    counters.customizedShipColors.reset();
    plans.shipPlans.reset();
    plans.shipPlansDeveloped.clear();
    conquest.aggressiveTowns.clear();

    lifecycle.initialized = true;
    whereabouts.anchored = false;
    possessions.special = std::make_shared<Special>();
    special->Init();

    if (Load()) {
        ClaimDailyReward();
        GameDate::Init();
        return;
    }

    progress.gold = startGold;
    AddGold(addInitGold);
    whereabouts.mapPos = startMapPos;
    whereabouts.area = startArea;
    lifecycle.addInitGold = 0;
    UncoverLocation(startArea);
    clock = {.hour = startHour};
    GameDate::Init();
    progress.experience = 0;
    progress.skillPoints = 0;
    plans.maxShipClass = 0;
    progress.level = 1;
    weeklyAccounts.lastPaymentDay = 0;
    match.nextMultiplayerID = 1;
    possessions.manifest.emplace();
    MUI_data::SetNS(eCheckNotSaved::autoFire, false);

    if (auto first = AddShip(firstShipType)) {
        first->myName = Manifest::CleanName(Trl::Get("tFirstShipName"));
        if (!first->captains) first->captains = std::make_shared<Captains>();
        first->captains->AddCaptain(firstCaptain, 1, 0);
    }

    ClaimDailyReward();
    DevConsole::Log("player starts in area=" + Invariant::ToString(area));
}

bool Player::Load() {
    if (Platform::testVersionWithoutSaves) return false;
    match.manifestsRemovedInMultiplayer.reset();
    atSea.canShowAdsInCurrentTrip = false;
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
    if (!possessions.manifest) possessions.manifest.emplace();
    auto& list = *possessions.manifest;

    // Of several buildings of one type in one town only the last in list order stays: the
    // list is walked from its end, with the towns and types already seen kept in a set.
    bool marked = false;
    std::set<std::pair<int, int>> later;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto& b = *it;
        if (!IsBuilding(b) || b->typeID == -1) continue;
        if (!later.emplace(b->area, b->typeID).second) {
            b->typeID = -1;
            marked = true;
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
        lifecycle.initialized = false;
        ClearAllMembers();
    }
}

void Player::ClearAllMembers() {
    // A cleared state keeps the spawn layout and the ship-book preview, the world-map
    // position and the next destination, the treasure island visited, the records removed
    // in a match and what the last reading of a record found; it flies no flag and has no
    // previous area, and the save belongs to the logged-in cloud account.
    record = {.saveVersion = record.saveVersion,
              .saveUID = {},
              .startGameCloudSaveUserID = CloudSave_UserSession::logged_account_id,
              .unknownRestOfSave = {},
              .loadededver17orLater = record.loadededver17orLater,
              .loadededver21orLater = record.loadededver21orLater,
              .lastLoadDamaged = record.lastLoadDamaged};
    lifecycle = {};
    clock = {};
    whereabouts = {.prevArea = 0,
                   .mapPos = whereabouts.mapPos,
                   .destinationPos = whereabouts.destinationPos,
                   .destinationArea = whereabouts.destinationArea};
    progress = {};
    possessions = {};
    conquest = {};
    plans = {.shipPlans = {}, .shipPlansDeveloped = {}, .currTreasureIslandArea = plans.currTreasureIslandArea};
    rubies = {};
    fairness = {};
    netBans = {};
    challengeOfTheDay = {};
    counters = {};
    weeklyAccounts = {};
    atSea = {.flag = 0,
             .spawnspread = atSea.spawnspread,
             .spawnspreadX = atSea.spawnspreadX,
             .spawnspreadport = atSea.spawnspreadport,
             .spawnspreadportX = atSea.spawnspreadportX,
             .maxspawninrow = atSea.maxspawninrow,
             .shipBookMode = atSea.shipBookMode,
             .shipBeforeBookMode = atSea.shipBeforeBookMode};
    match = {.lastAIType = {}, .manifestsRemovedInMultiplayer = match.manifestsRemovedInMultiplayer};
    ShipControl::lastSelectedShipUID = 0;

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
    lifecycle.initialized = false;
    possessions.manifest.reset();
    DeleteGameSave(deleteOnCloud);
    ClearAllMembers();
}

void Player::DeleteSaveOnRegisterNewCloudAccount() { ClearSavegame(false); }

void Player::OnImportedCloudSave() { ClearAllMembers(); }

bool Player::IsReadableRecord(const std::string& text) {
    // A record is written field by field, each ended by its ';': one that ends otherwise
    // was cut inside a field. A record of another format version is refused unread.
    const std::size_t versionEnd = text.find(';');
    int32_t version = 0;
    if (text.empty() || text.back() != ';' ||
        !Invariant::TryParseInt(std::string_view(text).substr(0, versionEnd), version) || version != saveVersion)
        return false;
    // The reading goes through the state. What it leaves is cleared as after an import, so
    // that the next start reads the stored record again; the gold that waits for a new game
    // and the tutorial, which a cleared state does not reset, are put back.
    const int32_t waitingGold = addInitGold;
    const std::string tutorial = Tutorial::GetSaveString();
    const bool whole = LoadFromString(text) && !lastLoadDamaged;
    ClearAllMembers();
    lifecycle.addInitGold = waitingGold;
    Tutorial::LoadFromString(tutorial);
    return whole;
}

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
        possessions.manifest = std::move(kept);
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
    const int32_t rewardGold = DailyReward::rewardGold;
    const int32_t rewardSkillPoints = DailyReward::rewardSkillPoint;
    const int32_t rewardRepairKits = DailyReward::rewardRepairKit;
    if (rewardGold <= 0 && rewardSkillPoints <= 0 && rewardRepairKits <= 0) return;
    AddGold(rewardGold);
    AddSkillPoints(rewardSkillPoints);
    HeldSpecial().AddRepairKit(rewardRepairKits);
    // The pending amounts go in the same flush as the save they are paid into: a kill
    // between the two would otherwise pay them twice or lose them.
    DailyReward::Clear(false);
    RaiseChangesCounter();
    StoreGameSave(GetSaveString());
    DevConsole::Log("DailyReward: paid " + std::to_string(rewardGold) + " gold, " + std::to_string(rewardSkillPoints) +
                    " skill points, " + std::to_string(rewardRepairKits) + " repair kits; gold now " +
                    std::to_string(GetGold()));
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
}

void Player::AddRewardFromMainMenu(int reward) {
    if (!HaveGameSave()) {
        lifecycle.addInitGold += reward;
        return;
    }
    std::string text = LoadGameSave();
    // The gold field, ended by its ';', is replaced in the stored text; the rest of the
    // text stays as it is.
    long goldField = SaveFieldIndex(StringUtil::Split(text, ';'), eSaveField::gold);
    size_t start = 0, end = text.find(';');
    for (long k = 0; goldField >= 0 && k < goldField && end != std::string::npos; ++k) {
        start = end + 1;
        end = text.find(';', start);
    }
    if (goldField < 0 || end == std::string::npos) return;
    std::string_view field(text.data() + start, end - start);
    int64_t value = 0;
    if (Invariant::TryParseLong(field, value)) {
        int64_t sum = std::clamp<int64_t>(value + reward, INT32_MIN, INT32_MAX);
        text = text.substr(0, start) + Invariant::ToString(int32_t(sum)) + text.substr(end);
        StoreGameSave(text);
    }
    if (initialized) AddGold(reward);
}

bool Player::HasRemovedAds() {
    if (initialized) return special && special->HasRemovedAds();
    std::string record = LoadGameSave();
    if (record.empty()) return false;
    // The record carries the removed-ads counter in a field of its own.
    auto fields = StringUtil::Split(record, ';');
    long i = SaveFieldIndex(fields, eSaveField::adsRemoved);
    int32_t value = 0;
    return i >= 0 && Invariant::TryParseInt(fields[size_t(i)], value) && value != 0;
}

void Player::ResetForTests() {
    ClearAllMembers();
    // The groups a cleared state keeps in part go back to the process start.
    record = {};
    whereabouts = {};
    plans = {};
    atSea = {};
    match = {};
}

void Player::Save() {
    if (!ShipControl::HasShips()) {
        if (FleetOnItsWay()) {
            // Said once a wait: every grant of a start's pending orders asks for a save.
            if (!atSea.saveWaitsForFleet)
                Log::Info("Player.Save: the save waits for the player's ships, which the sea scene is still "
                          "building; it is made once they are at sea");
            atSea.saveWaitsForFleet = true;
            return;
        }
        // A campaign without a ship at sea is never stored: the stored game stays at the
        // last save, which is where the player goes back to (the defeat of a lost fleet).
        Log::Warning("Player.Save: nothing was saved because " + NoShipReason() +
                     "; the stored game of the last save is kept");
        return;
    }
    atSea.saveWaitsForFleet = false;
    StoreGameSave(GetSaveString());
}

bool Player::FleetOnItsWay() {
    const ShipControl* controls = ShipControl::instance.get();
    if (!controls || controls->ready) return false;
    if (!controls->fleetSpawned) return true;
    // Set out: the controls find the ships that were built a few frames later.
    if (manifest)
        for (const auto& m : *manifest)
            if (m && m->IsShip() && m->area == area && m->ship) return true;
    return false;
}

void Player::SaveWaitingForFleet() {
    if (!atSea.saveWaitsForFleet || FleetOnItsWay()) return;
    atSea.saveWaitsForFleet = false;
    Save();
}

std::string Player::NoShipReason() {
    if (!ShipControl::instance) return "this scene has no fleet control";
    if (manifest)
        for (const auto& m : *manifest)
            if (m && m->IsShip() && m->area == area && !m->ship)
                return "the player's ship \"" + m->myName + "\" could not be built at sea";
    return "the player has no ship at sea (the last one was lost)";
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
    atSea.canShowAdsInCurrentTrip = false;
    CloudSave_Controller::ResetLastSendTime();
}

void Player::SaveMultiplayerChanges() { StoreGameSave(GetSaveString()); }

void Player::SaveInPoker() {
    if (StoreGameSave(GetSaveString())) DevConsole::Log("Player.SaveInPoker Success");
}

REGISTER_TEST_RESET(Player)
