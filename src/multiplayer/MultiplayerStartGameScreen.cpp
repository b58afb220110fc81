/*
 * Runs the set-up form of a match around one configuration object. OnEnable builds or adjusts it,
 * each control changes it, and UpdateItemsFromGameConfig then redraws the whole form from it. The
 * session decides between quick play and a manual session, which in turn decides the options on
 * offer. OnStartGame stores the choices in the preferences and hands the configuration to the
 * session.
 */
#include "multiplayer/MultiplayerStartGameScreen.h"

#include <algorithm>
#include <array>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerMatchTexts.h"
#include "multiplayer/MultiplayerSession.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "screens/ship/Ship_UI_Ships.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"

REGISTER_COMPONENT(MultiplayerStartGameScreen, Component)

namespace {

using Config = MultiplayerConfig;

// The hour of a match: on one draw of two any hour, else one of daylight.
constexpr int anyHourFirst = 0, anyHourLast = 23;
// Both hours are included; InitGameConfigHour adds 1 to the upper one when it draws.
constexpr int dayHourFirst = 8, dayHourLast = 19;
// One match in this many may have a storm.
constexpr int stormChance = 4;

template <class List, class V> bool Contains(const List& list, V value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The next value of a listed option in direction dir, wrapping at both ends; a value not
// in the list counts as just past its end.
template <class List, class V> V Step(const List& list, V current, int dir) {
    const int size = int(list.size());
    // In a list 2, 4, 6, a step forward from 6 gives position 3 and wraps to 2, and a step back
    // from 2 gives -1 and wraps to 6. An unlisted 5 counts as position 3, so a step back gives 6
    // and a step forward gives 2. The list must not be empty.
    int pos = int(std::find(list.begin(), list.end(), current) - list.begin()) + dir;
    if (pos < 0) pos = size - 1;
    else if (pos >= size) pos = 0;
    return list[size_t(pos)];
}

}  // namespace

void MultiplayerStartGameScreen::Describe(TypeBuilder<MultiplayerStartGameScreen>& type) {
    using S = MultiplayerStartGameScreen;
    // The strings are the names the fields and messages are registered under; renaming a member
    // does not change them.
    type.Field("session", &S::session)
        .Field("selectedShipButton", &S::selectedShipButton)
        .Field("selectedShipName", &S::selectedShipName)
        .Field("playersCntPrev", &S::playersCntPrev)
        .Field("playersCntNext", &S::playersCntNext)
        .Field("playersCntValue", &S::playersCntValue)
        .Field("gameTypePrev", &S::gameTypePrev)
        .Field("gameTypeNext", &S::gameTypeNext)
        .Field("gameTypeValue", &S::gameTypeValue)
        .Field("timeLimitPrev", &S::timeLimitPrev)
        .Field("timeLimitNext", &S::timeLimitNext)
        .Field("timeLimitValue", &S::timeLimitValue)
        .Field("lanOnlyCheckbox", &S::lanOnlyCheckbox)
        .Field("reservedCheckbox", &S::reservedCheckbox)
        .Field("clansOnlyGameCheckbox", &S::clansOnlyGameCheckbox)
        .Field("useMortarsCheckbox", &S::useMortarsCheckbox)
        .Field("startButtonText", &S::startButtonText)
        .Message("OnScrollPlayersCount", &S::OnScrollPlayersCount)
        .Message("OnScrollGameType", &S::OnScrollGameType)
        .Message("OnScrollTimeLimit", &S::OnScrollTimeLimit)
        .Message("OnSwitchLanOnlyGame", &S::OnSwitchLanOnlyGame)
        .Message("OnSwitchReservedGame", &S::OnSwitchReservedGame)
        .Message("OnSwitchClansOnlyGame", &S::OnSwitchClansOnlyGame)
        .Message("OnSwitchUseMortars", &S::OnSwitchUseMortars)
        .Message("OnSelectShip", &S::OnSelectShip)
        .Message("OnSelectCargoShop", &S::OnSelectCargoShop)
        .Message("OnStartGame", &S::OnStartGame)
        .Message("OnBack", &S::OnBack);
}

// ---- Engine ----

void MultiplayerStartGameScreen::OnEnable() {
    // Must come first, since ShowMode uses the configuration without testing for it.
    InitGameConfig();
    ShowMode();
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::Start() {
    // An existing configuration keeps the player's choices, but the hour and storm are drawn
    // again.
    InitGameConfig();
    UpdateItemsFromGameConfig();
}

// Without a session the form behaves as for a manual game.
bool MultiplayerStartGameScreen::QuickMode() const { return session && session->IsCurrQuickStartGameMode(); }

// The clans-only option needs a manual PvP game and a logged clan. ShowMode and
// UpdateItemsFromGameConfig both ask here, so the rule lives in one place.
bool MultiplayerStartGameScreen::ClansOnlyOffered() const {
    return !QuickMode() && gameConfig && gameConfig->gameType == eMultiGameType::eMultiGameTypePvP &&
           CloudSave_UserSession::logged_clan_id != 0;
}

// ---- Building the configuration ----

void MultiplayerStartGameScreen::InitGameConfig() {
    if (!gameConfig) {
        NewGameConfig();
    } else if (QuickMode()) {
        // The form can be reopened in the other mode. Flags that this mode does not offer are
        // cleared, or they would go into the match unseen.
        gameConfig->reservedGame = false;
        gameConfig->clansOnlyGame = false;
    } else {
        gameConfig->onlyLANSession = false;
    }
    InitGameConfigHour();
}

void MultiplayerStartGameScreen::NewGameConfig() {
    gameConfig = std::make_unique<MultiplayerGameConfig>();
    MultiplayerGameConfig& c = *gameConfig;
    const bool quick = QuickMode();
    c.localPlayerName = CloudSave_UserSession::logged_player_name.empty() ? Trl::Get("tNetDefaultPlayerName")
                                                                          : CloudSave_UserSession::logged_player_name;
    c.localPlayerClanId = uint32_t(CloudSave_UserSession::logged_clan_id);
    c.localPlayerClanTag = CloudSave_UserSession::logged_clan_tag;
    // A test map of 0 or more is always used; otherwise the map is drawn with both minMap and
    // maxMap possible.
    c.map = Config::useTestMap >= 0 ? Config::useTestMap : Random::Range(Config::minMap, Config::maxMap + 1);

    c.gameType = Config::defaultGameType;
    if (Prefs::HasKey(keyGameType)) {
        const auto stored = eMultiGameType(Prefs::GetInt(keyGameType));
        // A stored value counts only while it is still among the offered ones; otherwise the
        // default stays. Players count and time limit below follow the same rule.
        if (Contains(Config::gameTypes, stored)) c.gameType = stored;
    }
    c.playersCount = Config::defaultPlayersCount;
    // The allowed counts depend on the game type, so the type has to be settled before this.
    if (Prefs::HasKey(keyPlayersCount) && Contains(Config::GetPlayersCount(c.gameType), Prefs::GetInt(keyPlayersCount)))
        c.playersCount = Prefs::GetInt(keyPlayersCount);
    c.timeLimit = Config::defaultTimeLimit;
    if (Prefs::HasKey(keyTimeLimit) && Contains(Config::timeLimits, Prefs::GetInt(keyTimeLimit)))
        c.timeLimit = Prefs::GetInt(keyTimeLimit);
    c.onlyLANSession = quick && Prefs::GetInt(keyOnlyLANSession, 0) != 0;
    c.reservedGame = !quick && Prefs::GetInt(keyReservedGame, 0) != 0;
    // The player's wish is kept apart from the effective flag, so that a mode or game type without
    // the option does not erase it.
    lastClansOnlyGame = Prefs::GetInt(keyClansOnlyGame, 0) != 0;
    c.clansOnlyGame = lastClansOnlyGame && !quick && c.gameType == eMultiGameType::eMultiGameTypePvP;
    c.useMortars = Prefs::GetInt(keyUseMortars, 1) != 0;
    // Comes last, because SetSelectedShip writes into the configuration and redraws the form from
    // it.
    ChooseStoredShip();
}

// Tries the ship stored from the last game, then the first one whose aiType is not stay, then
// simply the first. With no ships the fresh ship info keeps uid -1, meaning none chosen.
void MultiplayerStartGameScreen::ChooseStoredShip() {
    gameConfig->localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    shipName.clear();
    const Player::ManifestList ships = Player::GetShipsManifestsAvailableForMultiplayer();
    int chosen = -1;
    if (Prefs::HasKey(keySelectedShip)) {
        const int uid = Prefs::GetInt(keySelectedShip);
        // Both loops stop as soon as chosen is set, so the second does nothing when the stored
        // ship was found.
        for (size_t i = 0; i < ships.size() && chosen < 0; ++i)
            if (ships[i]->uid == uid) chosen = int(i);
    }
    for (size_t i = 0; i < ships.size() && chosen < 0; ++i)
        if (ships[i]->aiType != eAI::stay) chosen = int(i);
    if (chosen < 0 && !ships.empty()) chosen = 0;
    // The position in this list becomes the ship's localIndex, the value IsShipSelected compares.
    if (chosen >= 0) SetSelectedShip(true, ships[size_t(chosen)], chosen);
}

void MultiplayerStartGameScreen::InitGameConfigHour() {
    // The upper bound of Range is left out, hence the +1. Half the draws take a daylight hour
    // outright, and 12 of the 24 hours in the other half are daylight too, so three matches in
    // four fall between 8 and 19.
    gameConfig->hour = Random::Range(0, 2) == 0 ? Random::Range(anyHourFirst, anyHourLast + 1)
                                                : Random::Range(dayHourFirst, dayHourLast + 1);
    // One value of the four possible allows a storm.
    gameConfig->allowStorm = Random::Range(0, stormChance) == 0;
}

// ---- Showing ----

void MultiplayerStartGameScreen::ShowMode() {
    const bool quick = QuickMode();
    if (startButtonText) startButtonText->SetText(Trl::Get(quick ? "tNetStartGame" : "tNetCreateSession"));
    auto offer = [](CloudSave_Checkbox* box, bool shown) {
        if (!box) return;
        // Unchecked before it is hidden, so that a box out of sight is never left checked.
        if (!shown) box->SetIsChecked(false);
        box->gameObject()->SetActive(shown);
    };
    offer(lanOnlyCheckbox.get(), quick);
    offer(reservedCheckbox.get(), !quick);
    if (quick) gameConfig->reservedGame = false;
    else gameConfig->onlyLANSession = false;
    const bool clans = ClansOnlyOffered();
    // The remembered wish takes effect again here when the option is on offer, for instance on
    // returning from quick play to a manual PvP game.
    gameConfig->clansOnlyGame = clans && lastClansOnlyGame;
    offer(clansOnlyGameCheckbox.get(), clans);
}

void MultiplayerStartGameScreen::SetText(TextMesh* text, const std::string& value, bool fit) const {
    if (!text) return;
    text->SetText(value);
    // Tells components on the text object that its content changed; having none that listens is
    // allowed.
    if (fit) text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

// Redraws every item from the configuration. It also enforces the clans-only rule, so a handler
// that changes the game type need not care about it.
void MultiplayerStartGameScreen::UpdateItemsFromGameConfig() {
    if (!gameConfig) return;
    const MultiplayerGameConfig& c = *gameConfig;
    const bool quick = QuickMode();
    const auto& ship = c.localPlayerShip;
    // The name stays blank until a ship is chosen. The change message is asked for only while the
    // form is active in the scene.
    SetText(selectedShipName.get(),
            !ship || ship->uid < 0 ? std::string() : shipName + " - " + ShipData::GetTypeName(ship->id),
            gameObject()->activeInHierarchy());
    SetText(playersCntValue.get(), MultiplayerMatchTexts::TeamSizeText(c), false);
    SetText(gameTypeValue.get(), MultiplayerMatchTexts::GameTypeText(c.gameType), false);
    SetText(timeLimitValue.get(), MultiplayerMatchTexts::TimeLimitText(c.timeLimit), false);
    if (lanOnlyCheckbox) lanOnlyCheckbox->SetIsChecked(quick && c.onlyLANSession);
    if (reservedCheckbox) reservedCheckbox->SetIsChecked(!quick && c.reservedGame);
    if (clansOnlyGameCheckbox) clansOnlyGameCheckbox->SetIsChecked(!quick && c.clansOnlyGame);
    if (useMortarsCheckbox) useMortarsCheckbox->SetIsChecked(c.useMortars);
    if (!ClansOnlyOffered()) {
        // Reached, for example, when the player scrolls away from PvP. Only the effective flag is
        // dropped; lastClansOnlyGame keeps the wish for the next ShowMode.
        gameConfig->clansOnlyGame = false;
        if (clansOnlyGameCheckbox) {
            clansOnlyGameCheckbox->SetIsChecked(false);
            clansOnlyGameCheckbox->gameObject()->SetActive(false);
        }
    } else if (clansOnlyGameCheckbox) {
        clansOnlyGameCheckbox->gameObject()->SetActive(true);
    }
}

// ---- Controls ----

void MultiplayerStartGameScreen::OnScrollPlayersCount(int dir) {
    if (!gameConfig) return;
    // The list belongs to the current game type, so the same button can offer other numbers after
    // a type change.
    gameConfig->playersCount = Step(Config::GetPlayersCount(gameConfig->gameType), gameConfig->playersCount, dir);
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnScrollGameType(int dir) {
    if (!gameConfig) return;
    MultiplayerGameConfig& c = *gameConfig;
    c.gameType = Step(Config::gameTypes, c.gameType, dir);
    const auto& counts = Config::GetPlayersCount(c.gameType);
    // A count the new type also allows is kept.
    if (!Contains(counts, c.playersCount)) {
        int smaller = Config::defaultPlayersCount;
        // The last listed count below the old one wins, which is the nearest if the list ascends:
        // with 2, 4, 6 a count of 5 becomes 4. If none is smaller, the default count is taken.
        for (int count : counts)
            if (count < c.playersCount) smaller = count;
        c.playersCount = smaller;
    }
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnScrollTimeLimit(int dir) {
    if (!gameConfig) return;
    gameConfig->timeLimit = Step(Config::timeLimits, gameConfig->timeLimit, dir);
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnSwitchLanOnlyGame(bool on) {
    if (!gameConfig) return;
    gameConfig->onlyLANSession = on;
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnSwitchReservedGame(bool on) {
    if (!gameConfig) return;
    gameConfig->reservedGame = on;
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnSwitchClansOnlyGame(bool on) {
    if (!gameConfig) return;
    // Both are set: the wish, which is stored and restored later, and the flag for this match.
    lastClansOnlyGame = on;
    gameConfig->clansOnlyGame = on;
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnSwitchUseMortars(bool on) {
    if (!gameConfig) return;
    gameConfig->useMortars = on;
    UpdateItemsFromGameConfig();
}

void MultiplayerStartGameScreen::OnSelectShip() {
    // The session drops the tier limits before it shows the ship list.
    if (session) session->OnSelectShip();
}

void MultiplayerStartGameScreen::OnSelectCargoShop() {
    if (session) session->OnSelectCargoShop();
}

// Stores all choices of the form, not the ship alone. The configuration must exist, which
// OnStartGame checks.
void MultiplayerStartGameScreen::StoreSelectedShip() {
    const MultiplayerGameConfig& c = *gameConfig;
    Prefs::SetInt(keyPlayersCount, c.playersCount);
    Prefs::SetInt(keyGameType, int(c.gameType));
    Prefs::SetInt(keyTimeLimit, c.timeLimit);
    Prefs::SetInt(keyOnlyLANSession, c.onlyLANSession ? 1 : 0);
    Prefs::SetInt(keyReservedGame, c.reservedGame ? 1 : 0);
    Prefs::SetInt(keyUseMortars, c.useMortars ? 1 : 0);
    // The wish is stored, not the effective flag, so starting a quick game does not wipe the
    // clans-only choice.
    Prefs::SetInt(keyClansOnlyGame, lastClansOnlyGame ? 1 : 0);
    // Without a chosen ship the one stored earlier stays in the preferences.
    if (c.localPlayerShip && c.localPlayerShip->uid > 0) {
        const int tier = MultiplayerSession::GetSessionTier(c.localPlayerShip->id);
        Prefs::SetInt(keySelectedShip, c.localPlayerShip->uid);
        // The ship is also recorded for its tier, with the time of the choice, under the keys of
        // the ship list.
        Prefs::SetInt(Ship_UI_Ships::SelectedShipUIDKey(tier), c.localPlayerShip->uid);
        Prefs::SetString(Ship_UI_Ships::SelectedShipDateKey(tier), DateTime::Now().toSortableString());
    }
    Prefs::Save();
}

void MultiplayerStartGameScreen::OnStartGame() {
    if (!gameConfig) return;
    // Saved before the session takes over, so the choices are kept whatever becomes of the start.
    StoreSelectedShip();
    if (session) session->StartGame(*gameConfig);
}

void MultiplayerStartGameScreen::OnBack() {
    // True stops the networking as well.
    if (session) session->SwitchToStartScreen(true);
}

// ---- The ship list ----

bool MultiplayerStartGameScreen::IsShipSelected(int id, int localIndex) const {
    // Before the configuration exists, no ship counts as selected.
    const auto* ship = gameConfig ? gameConfig->localPlayerShip.get() : nullptr;
    return ship && ship->id == id && ship->localIndex == localIndex;
}

void MultiplayerStartGameScreen::SetSelectedShip(bool selected, const std::shared_ptr<Manifest>& record, int idx) {
    // Unpicking is ignored, so the form keeps its ship until another replaces it.
    if (!selected || !gameConfig || !record) return;
    Manifest& manifest = *record;
    if (!gameConfig->localPlayerShip) gameConfig->localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    MultiplayerShipInfo& ship = *gameConfig->localPlayerShip;
    ship.id = manifest.typeID;
    ship.localIndex = idx;
    ship.uid = manifest.uid;
    // The record line is taken at this moment; later changes to the record do not reach it by
    // themselves.
    ship.save = manifest.GetSaveString();
    // Kept beside the configuration, because MultiplayerShipInfo has no field for the name.
    shipName = manifest.myName;
    UpdateItemsFromGameConfig();
}

std::shared_ptr<Manifest> MultiplayerStartGameScreen::GetSelectedShipManifestForShop() const {
    const auto* ship = gameConfig ? gameConfig->localPlayerShip.get() : nullptr;
    if (!ship || ship->uid <= 0) return nullptr;
    // The shop gets the player's own record, found by uid, not one rebuilt from the saved line.
    return Player::FindManifestByUID(ship->uid);
}
