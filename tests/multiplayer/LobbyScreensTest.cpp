// The lobby's start screen, match set-up form and session room as the shipped lobby scene
// lays them out: the form's stepped options and their texts, the stored choices read back
// with their fallbacks and written on start, the ship it takes, the room's player lines,
// its refusals, the barred accounts after a removal, and the chat button's blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerManualLaunchSessionScreen.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerStartGameScreen.h"
#include "multiplayer/MultiplayerStartScreen.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/Ship_UI_ShipLine.h"
#include "screens/ship/Ship_UI_Ships.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_click_Effect.h"

namespace {

using UI = MultiplayerSession::UIState;
using Form = MultiplayerStartGameScreen;
// The tests below also meet these types as plain ints in the stored preferences: 0 is read back as
// PvP, 1 as PvE and 2 as Racing.
constexpr auto pvp = eMultiGameType::eMultiGameTypePvP;
constexpr auto pve = eMultiGameType::eMultiGameTypePvE;
constexpr auto racing = eMultiGameType::eMultiGameTypeRacing;
// One step of game time in seconds; with a fixed step, the tests that measure time do not depend
// on the speed of the machine.
constexpr float frame = 1.0f / 60;

// The helpers reach the screens through MultiplayerSession::instance, so Lobby() must run before
// StartScreen() or OpenForm(). Each Lobby() call loads the scene again, so references to its
// screens and their config are fetched anew after it.
class LobbyScreensTest : public PlayerFixture {
protected:
    // The base fixture is set up first, and the manifest is created only if there is none, because
    // Ship() appends to it without checking. The name set here is the one the form is expected to
    // put into its config as localPlayerName.
    void SetUp() override {
        PlayerFixture::SetUp();
        CloudSave_UserSession::logged_player_name = "Sailor";
        if (!Player::manifest) PlayerWrite(Player::manifest).emplace();
        // The ship types outlive the scene loads, as in the game.
        Object::DontDestroyOnLoad(ShipData::inst->gameObject());
    }

    // The lobby scene with its start screen up.
    MultiplayerSession& Lobby() {
        // The load is checked with EXPECT because an ASSERT cannot leave a function that returns a
        // value. The single frame after it lets the scene's start code run before a test reads or
        // clicks anything.
        EXPECT_TRUE(Engine::Get().LoadSceneNow("MultiStart"));
        Engine::Get().RunFrame(frame);
        return *MultiplayerSession::instance.get();
    }
    // Looked up on every call instead of being cached, since a scene load replaces the component.
    MultiplayerStartScreen& StartScreen() {
        return *MultiplayerSession::instance->startScreen->GetComponent<MultiplayerStartScreen>();
    }
    // Both modes open the same form component and differ only in the start-screen button used. The
    // start screen has to be up and not yet left, as its buttons do nothing after its own
    // OnBack(). The frame lets the form settle before its items are read.
    Form& OpenForm(bool quick) {
        if (quick) StartScreen().OnQuickPlayGame();
        else StartScreen().OnCreateSession();
        Engine::Get().RunFrame(frame);
        return *MultiplayerSession::instance->startGameScreen->GetComponent<Form>();
    }
    static std::string Text(const Ref<TextMesh>& text) { return text ? text->text() : "<none>"; }
    // Reads the object's own switch and not its parents', so an option reports whether the form
    // offers it even when a whole screen is hidden. A null component counts as not shown.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }

    // Puts a ship at the player's own map position, since the form passes over stored ships that
    // are not near the player. The order of the calls matters: a ship's place in the manifest is
    // the index the tests later compare with localIndex.
    static std::shared_ptr<Manifest> Ship(int typeID, int uid, const std::string& name, eAI ai = eAI::attack) {
        auto m = std::make_shared<Manifest>();
        m->type = eManifest::ship;
        m->typeID = typeID;
        m->uid = uid;
        m->myName = name;
        m->aiType = ai;
        m->mapPos = Player::mapPos;
        PlayerWrite(Player::manifest)->push_back(m);
        return m;
    }
};

// Each mode offers one option the other lacks: LAN only for quick play, reserved for a created
// session. Both modes must come back to the start screen through the form's OnBack().
TEST_F(LobbyScreensTest, TheStartScreenOpensTheFormInEitherModeAndDoesNothingAfterBack) {
    struct Case {
        bool quick;
        const char* startKey;
        bool lanOffered, reservedOffered;
    };
    for (const Case& c : {Case{true, "tNetStartGame", true, false}, Case{false, "tNetCreateSession", false, true}}) {
        MultiplayerSession& lobby = Lobby();
        EXPECT_EQ(lobby.GetCurrentUIState(), UI::startScreen);
        Form& form = OpenForm(c.quick);
        EXPECT_EQ(lobby.GetCurrentUIState(), UI::startGameScreen) << c.startKey;
        EXPECT_EQ(lobby.IsCurrQuickStartGameMode(), c.quick);
        EXPECT_TRUE(form.gameObject()->activeInHierarchy());
        EXPECT_FALSE(lobby.startScreen->activeSelf());
        EXPECT_EQ(Text(form.startButtonText), Trl::Get(c.startKey));
        EXPECT_EQ(Shown(form.lanOnlyCheckbox.get()), c.lanOffered);
        EXPECT_EQ(Shown(form.reservedCheckbox.get()), c.reservedOffered);
        form.OnBack();
        EXPECT_EQ(lobby.GetCurrentUIState(), UI::startScreen);
    }
    // This is the start screen of the last case's lobby, back up after the form was left. Its own
    // OnBack() sets exiting, and from then on both buttons must leave the state and the form
    // untouched.
    MultiplayerStartScreen& start = StartScreen();
    start.OnBack();
    EXPECT_TRUE(start.exiting);
    start.OnQuickPlayGame();
    start.OnCreateSession();
    EXPECT_EQ(MultiplayerSession::instance->GetCurrentUIState(), UI::startScreen);
    EXPECT_FALSE(MultiplayerSession::instance->startGameScreen->activeSelf());
}

// The expected count is the old one when the new type has it, otherwise a lower one that it does
// have: 8 becomes 6 and 5 becomes 4, while 4 stays 4. The last two cases also step past the ends
// of the type list, from Racing on to PvP and from PvP back to Racing.
TEST_F(LobbyScreensTest, ChangingTheGameTypeKeepsAPlayersCountOfTheNewTypesList) {
    struct Case {
        eMultiGameType from;
        int players, dir;
        eMultiGameType to;
        int expected;
    };
    const Case cases[] = {
        {pvp, 8, +1, pve, 6}, {pve, 5, -1, pvp, 4}, {pve, 3, -1, pvp, 2}, {pvp, 2, +1, pve, 2},
        {racing, 4, +1, pvp, 4}, {pvp, 10, -1, racing, 6},
    };
    Lobby();
    Form& form = OpenForm(false);
    for (const Case& c : cases) {
        // Written straight into the config the form works on, so each case starts from its own
        // type and count whatever the previous one left.
        form.gameConfig->gameType = c.from;
        form.gameConfig->playersCount = c.players;
        form.OnScrollGameType(c.dir);
        EXPECT_EQ(form.gameConfig->gameType, c.to) << c.players;
        EXPECT_EQ(form.gameConfig->playersCount, c.expected) << int(c.from) << " " << c.players;
    }
}

TEST_F(LobbyScreensTest, TheSteppedOptionsWrapAndTheirTextsFollow) {
    Lobby();
    Form& form = OpenForm(true);
    // A reference to the form's own config: what is written here is what the form's next step
    // starts from, and what the form changes is seen here.
    MultiplayerGameConfig& c = *form.gameConfig;
    // 30 is the last time limit and 0, no limit, the first, so one step up wraps to 0 and one step
    // down wraps back to 30.
    c.timeLimit = 30;
    form.OnScrollTimeLimit(+1);
    EXPECT_EQ(c.timeLimit, 0);
    EXPECT_EQ(Text(form.timeLimitValue), Trl::Get("tNetTimeLimitNone"));
    form.OnScrollTimeLimit(-1);
    EXPECT_EQ(c.timeLimit, 30);
    EXPECT_EQ(Text(form.timeLimitValue), Trl::GetFormat("tNetTimeLimitFormat", std::string("30")));

    // The strings a and b are the two numbers of the players text. Half of 3 racers is shown as 1,
    // the remainder being dropped, while PvE shows 4 enemies for 2 players and 10 for 6.
    struct Case {
        eMultiGameType type;
        int players;
        const char* a;
        const char* b;
    };
    // Racing and PvP show half the count twice; PvE the players and their AI enemies.
    for (const Case& t : {Case{racing, 3, "1", "1"}, Case{pvp, 6, "3", "3"}, Case{pve, 2, "2", "4"},
                          Case{pve, 6, "6", "10"}}) {
        c.gameType = t.type;
        c.playersCount = t.players;
        // The config was changed behind the form's back, so its texts are stale until this call.
        form.UpdateItemsFromGameConfig();
        EXPECT_EQ(Text(form.playersCntValue), Trl::GetFormat("tNetPlayerCountFormat", std::string(t.a), std::string(t.b)))
            << t.players;
    }
    // The loop's last case leaves the form on PvE, which the scrolling below relies on: 6 is the
    // last count of that list and 2 its first.
    EXPECT_EQ(Text(form.gameTypeValue), Trl::Get("tNetGameType_eMultiGameTypePvE"));
    c.playersCount = 6;
    form.OnScrollPlayersCount(+1);
    EXPECT_EQ(c.playersCount, 2) << "past the end of the PvE list";
    form.OnScrollPlayersCount(-1);
    EXPECT_EQ(c.playersCount, 6);
}

// The choices are stored before the lobby loads and the form opens, so the config that is checked
// is purely what the form made of them. A value is judged on its own list, and a bad one falls
// back without spoiling the others.
TEST_F(LobbyScreensTest, StoredChoicesAreReadBackAndInvalidOnesFallBackToTheDefaults) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        bool quick;
        eMultiGameType type;
        int players, timeLimit;
        bool lan, reserved, mortars;
    };
    // An option the mode does not offer is read as off even if stored as on: quick play ignores
    // the reserved flag and a created session the LAN one. A count is checked against its type, so
    // 3 is kept for Racing but becomes 2 for PvP. Mortars are the one flag that defaults to on.
    const Case cases[] = {
        {"nothing stored", {}, true, pvp, 2, 0, false, false, true},
        {"all valid, quick play",
         {{Form::keyGameType, 1}, {Form::keyPlayersCount, 5}, {Form::keyTimeLimit, 20}, {Form::keyOnlyLANSession, 1},
          {Form::keyReservedGame, 1}, {Form::keyUseMortars, 0}},
         true, pve, 5, 20, true, false, false},
        {"all valid, a created session",
         {{Form::keyGameType, 2}, {Form::keyPlayersCount, 3}, {Form::keyOnlyLANSession, 1}, {Form::keyReservedGame, 1}},
         false, racing, 3, 0, false, true, true},
        {"a count of another type's list", {{Form::keyGameType, 0}, {Form::keyPlayersCount, 3}}, true, pvp, 2, 0,
         false, false, true},
        {"values in no list", {{Form::keyGameType, 7}, {Form::keyPlayersCount, 12}, {Form::keyTimeLimit, 15}}, true,
         pvp, 2, 0, false, false, true},
    };
    for (const Case& c : cases) {
        // Removes the keys of the previous case; a key that a case does not list must really be
        // absent for its default to be tested.
        Prefs::DeleteAll();
        for (const auto& [key, value] : c.stored) Prefs::SetInt(key, value);
        Lobby();
        const MultiplayerGameConfig& config = *OpenForm(c.quick).gameConfig;
        EXPECT_EQ(config.gameType, c.type) << c.name;
        EXPECT_EQ(config.playersCount, c.players) << c.name;
        EXPECT_EQ(config.timeLimit, c.timeLimit) << c.name;
        EXPECT_EQ(config.onlyLANSession, c.lan) << c.name;
        EXPECT_EQ(config.reservedGame, c.reserved) << c.name;
        EXPECT_EQ(config.useMortars, c.mortars) << c.name;
        EXPECT_EQ(config.localPlayerName, "Sailor") << c.name;
    }
}

// The form is kept across the modes: a reserved session once ticked is stored off by a
// later quick play, and the clans-only choice outlives the times it is not offered.
TEST_F(LobbyScreensTest, StartingStoresTheModesOwnOptionsAndTheLastClansOnlyChoice) {
    // Set before the lobby loads, so the form opens for a player who is already in a clan. The
    // test cannot go on without the clans-only box, hence the ASSERT on it below.
    CloudSave_UserSession::logged_clan_id = 77;
    Lobby();
    Form& created = OpenForm(false);
    ASSERT_TRUE(Shown(created.clansOnlyGameCheckbox.get()));
    created.OnSwitchReservedGame(true);
    created.OnSwitchClansOnlyGame(true);
    EXPECT_TRUE(created.gameConfig->clansOnlyGame);
    created.OnScrollGameType(+1);  // to PvE: no clans-only match
    EXPECT_FALSE(Shown(created.clansOnlyGameCheckbox.get()));
    // The box and the config are both cleared when the option goes away, but the player's choice
    // is remembered apart from them: the last clans-only check below still expects 1 to be stored.
    EXPECT_FALSE(created.clansOnlyGameCheckbox->isChecked());
    EXPECT_FALSE(created.gameConfig->clansOnlyGame);
    created.OnBack();

    Form& quick = OpenForm(true);
    EXPECT_EQ(&quick, &created) << "one form for the lobby's life";
    // The reserved option was ticked in the other mode, and opening the form for quick play has to
    // drop it, since its box is hidden there and the player could not untick it.
    EXPECT_FALSE(quick.gameConfig->reservedGame);
    EXPECT_FALSE(Shown(quick.reservedCheckbox.get()));
    quick.OnSwitchLanOnlyGame(true);
    quick.session = nullptr;  // store without searching
    quick.OnStartGame();
    // The default of -1 tells a stored 0 from a key that was never written; with 0 as the default
    // this check would pass even if nothing were stored.
    EXPECT_EQ(Prefs::GetInt(Form::keyReservedGame, -1), 0);
    EXPECT_EQ(Prefs::GetInt(Form::keyOnlyLANSession, -1), 1);
    EXPECT_EQ(Prefs::GetInt(Form::keyClansOnlyGame, -1), 1);
    // 1 is PvE, the type chosen while creating a session; it carries over to quick play because
    // the form is the same one.
    EXPECT_EQ(Prefs::GetInt(Form::keyGameType, -1), 1);
    EXPECT_FALSE(Prefs::HasKey(Form::keySelectedShip)) << "no ship, no stored ship";
}

// The form's ship button opens the list of the ships that may sail a match; a line's
// select button makes its ship the form's, and the list shows the new choice at once.
TEST_F(LobbyScreensTest, TheShipListPicksTheFormsShipAndShowsThePickAtOnce) {
    // Both ships are of the same type, so only the uid can tell which one was picked.
    Ship(653, 11, "Gull");
    Ship(653, 12, "Tern");
    MultiplayerSession& lobby = Lobby();
    Form& form = OpenForm(false);
    form.OnSelectShip();
    // The list builds its lines a frame after it opens.
    for (int i = 0; i < 2; ++i) Engine::Get().RunFrame(frame);
    // The list screen may not exist until the form asks for it, so its pointer is tested before
    // use and the ASSERT stops the test if the list did not open.
    auto* list = lobby.selectShipsScreen ? lobby.selectShipsScreen->GetComponent<Ship_UI_Ships>() : nullptr;
    ASSERT_TRUE(list && list->gameObject()->activeInHierarchy());
    EXPECT_FALSE(form.gameObject()->activeInHierarchy());
    const std::vector<Ship_UI_ShipLine*> lines = list->Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The list marks the chosen ship by drawing its line more opaque than the others; comparing
    // the two alphas avoids tying the test to exact colours.
    const auto alpha = [](const Ship_UI_ShipLine* l) { return l->text.front()->color().a; };
    EXPECT_GT(alpha(lines[0]), alpha(lines[1])) << "the form's first ship is the chosen one";
    lines[1]->Center();
    EXPECT_EQ(form.gameConfig->localPlayerShip->uid, 12);
    EXPECT_GT(alpha(lines[1]), alpha(lines[0])) << "the pick shows before the list is left";
    list->OnBack();
    EXPECT_TRUE(form.gameObject()->activeInHierarchy());
    EXPECT_EQ(Text(form.selectedShipName), "Tern - " + ShipData::GetTypeName(653));
}

// The order of choice is the stored ship if it is at hand, then the first ship not ordered to
// stay, then simply the first ship. With the orders stay, escape, attack and nothing stored, uid
// 10 is passed over and 11 is taken.
TEST_F(LobbyScreensTest, TheFormTakesTheStoredShipElseTheFirstThatDoesNotStay) {
    struct Case {
        const char* name;
        std::vector<eAI> ais;
        int storedUid;  // 0: none stored
        int chosenUid;
    };
    const Case cases[] = {
        {"the stored ship", {eAI::attack, eAI::attack, eAI::attack}, 12, 12},
        {"a stored uid not near the player", {eAI::stay, eAI::attack, eAI::attack}, 99, 11},
        {"nothing stored, the first stays", {eAI::stay, eAI::escape, eAI::attack}, 0, 11},
        {"every ship stays", {eAI::stay, eAI::stay, eAI::stay}, 0, 10},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        PlayerWrite(Player::manifest)->clear();
        // The uid is 10 plus the index, so the chosen index is found again by subtraction: uid 12
        // is index 2. Only the ship at index 1 is of type 653, which the expected name relies on.
        for (size_t i = 0; i < c.ais.size(); ++i) Ship(i == 1 ? 653 : 101, 10 + int(i), "Ship" + std::to_string(i), c.ais[i]);
        if (c.storedUid) Prefs::SetInt(Form::keySelectedShip, c.storedUid);
        Lobby();
        Form& form = OpenForm(true);
        const MultiplayerShipInfo& ship = *form.gameConfig->localPlayerShip;
        EXPECT_EQ(ship.uid, c.chosenUid) << c.name;
        const int index = c.chosenUid - 10;
        EXPECT_EQ(ship.localIndex, index) << c.name;
        // The type alone does not name a ship, as those at index 0 and 2 share type 101; the index
        // has to match as well.
        EXPECT_TRUE(form.IsShipSelected(ship.id, index)) << c.name;
        EXPECT_EQ(Text(form.selectedShipName),
                  "Ship" + std::to_string(index) + " - " + ShipData::GetTypeName(index == 1 ? 653 : 101))
            << c.name;
        // Compares addresses: the shop must get the very manifest the player owns, not an equal
        // copy.
        EXPECT_EQ(form.GetSelectedShipManifestForShop().get(), (*Player::manifest)[size_t(index)].get()) << c.name;
        // Without a session the start only stores the choices, so no search begins and the loop
        // can load the lobby again.
        form.session = nullptr;
        form.OnStartGame();
        // The pick is stored twice, once overall and once under the tier of the ship's type. The
        // date beside it changes with every run, so only its length is compared.
        const int tier = MultiplayerSession::GetSessionTier(ship.id);
        EXPECT_EQ(Prefs::GetInt(Form::keySelectedShip), c.chosenUid) << c.name;
        EXPECT_EQ(Prefs::GetInt("NetConfig_SelectedShipUID_Tier" + std::to_string(tier)), c.chosenUid) << c.name;
        EXPECT_EQ(Prefs::GetString("NetConfig_SelectedShipDate_Tier" + std::to_string(tier)).size(), 19u) << c.name;
    }
    // Without ships the form must still open: the uid is -1, the name is empty and the shop gets a
    // null manifest.
    PlayerWrite(Player::manifest)->clear();
    Prefs::DeleteAll();
    Lobby();
    Form& none = OpenForm(true);
    EXPECT_EQ(none.gameConfig->localPlayerShip->uid, -1);
    EXPECT_EQ(Text(none.selectedShipName), "");
    EXPECT_EQ(none.GetSelectedShipManifestForShop(), nullptr);
}

// ---- The session room ----

class SessionRoomTest : public LobbyScreensTest {
protected:
    // A match object with players numbered 1.. (the local one `local`), without a network.
    MultiplayerGame& Match(int players, int local, bool host, eMultiGameType type, bool reserved = false) {
        // Make the match before calling Room(), which fills its lines from it. The object outlives
        // the lobby's scene load, so a test that needs several matches has to destroy each one
        // itself.
        auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();
        for (int i = 1; i <= players; ++i) {
            auto p = std::make_shared<MultiplayerPlayer>();
            // Numbers start at 1 because the room uses 0 for no player. Odd numbers are in team A
            // and even ones in team B, and the account is 100 plus the number, so player 3 has
            // account 103.
            p->networkNum = i;
            p->name = "P" + std::to_string(i);
            p->team = i % 2 == 1 ? TeamA : TeamB;
            p->accountUID = 100 + i;
            game->players.push_back(p);
        }
        game->localPlayerNum = local;
        game->isServer = host;
        game->gameConfig.gameType = type;
        game->gameConfig.playersCount = std::max(players, 2);
        game->gameConfig.reservedGame = reserved;
        return *game;
    }
    // Puts the lobby straight into the room state, skipping the hosting or joining that would need
    // a network. The frame after SetActive lets the room fill its lines from the match.
    MultiplayerManualLaunchSessionScreen& Room() {
        MultiplayerSession& lobby = Lobby();
        lobby.currUIState = UI::manualLaunchSessionScreen;
        lobby.manualLaunchSessionScreen->SetActive(true);
        Engine::Get().RunFrame(frame);
        return *lobby.manualLaunchSessionScreen->GetComponent<MultiplayerManualLaunchSessionScreen>();
    }
    // This overload hides the base class's Shown for components, so the room tests pass objects to
    // it; a null reference again counts as not shown.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    static bool Enabled(const Ref<GameObject>& button);
};

bool SessionRoomTest::Enabled(const Ref<GameObject>& button) {
    // A greyed button answers no click: its click effect is disabled.
    const MUI_click_Effect* effect = button->GetComponent<MUI_click_Effect>();
    return effect && effect->IsEnabled();
}

// The table covers the rules together: team buttons need a PvP match, and they answer only when
// there are more than two players; a client may use only its own, the host everyone's. Remove
// buttons appear for the host of a reserved session, but not on the host's own line.
TEST_F(SessionRoomTest, EachLineShowsItsPlayersTeamButtonEnabledAsTheHostAndSizeAllow) {
    struct Case {
        const char* name;
        int players, local;
        bool host;
        eMultiGameType type;
        bool reserved;
        // Per line from the top (the local player's first): team button shown, enabled,
        // remove button shown.
        std::vector<std::array<bool, 3>> lines;
    };
    const Case cases[] = {
        {"two players greyed for everyone", 2, 1, true, pvp, true, {{true, false, false}, {true, false, true}}},
        {"a client: its own button only", 4, 2, false, pvp, true,
         {{true, true, false}, {true, false, false}, {true, false, false}, {true, false, false}}},
        {"the host of an open session", 4, 1, true, pvp, false,
         {{true, true, false}, {true, true, false}, {true, true, false}, {true, true, false}}},
        {"PvE: no teams", 3, 1, true, pve, true, {{false, true, false}, {false, true, true}, {false, true, true}}},
        {"Racing: no teams", 2, 2, false, racing, false, {{false, false, false}, {false, false, false}}},
    };
    for (const Case& c : cases) {
        Match(c.players, c.local, c.host, c.type, c.reserved);
        MultiplayerManualLaunchSessionScreen& room = Room();
        ASSERT_EQ(room.playersTexts.size(), 5u);
        ASSERT_EQ(room.currPlayers.size(), size_t(c.players)) << c.name;
        EXPECT_EQ(room.currPlayers[0]->networkNum, c.local) << c.name;
        for (int line = 0; line < 5; ++line) {
            const bool filled = line < c.players;
            EXPECT_EQ(Shown(room.playersTexts[size_t(line)]->gameObject()), filled) << c.name << " line " << line;
            if (!filled) {
                EXPECT_FALSE(Shown(room.playersTeamAButtons[size_t(line)]) || Shown(room.playersTeamBButtons[size_t(line)]) ||
                             Shown(room.playersKillButtons[size_t(line)]));
                continue;
            }
            const MultiplayerPlayer& p = *room.currPlayers[size_t(line)];
            // A line shows the button of the team its player is in; the other team's button must
            // be hidden in every case.
            const auto& own = p.team == TeamA ? room.playersTeamAButtons[size_t(line)] : room.playersTeamBButtons[size_t(line)];
            const auto& other = p.team == TeamA ? room.playersTeamBButtons[size_t(line)] : room.playersTeamAButtons[size_t(line)];
            const auto [team, enabled, kill] = c.lines[size_t(line)];
            EXPECT_EQ(Shown(own), team) << c.name << " line " << line;
            EXPECT_FALSE(Shown(other)) << c.name << " line " << line;
            // Whether a button is enabled only means something where it is shown, so the middle
            // flag of the PvE and Racing lines is not compared.
            if (team) {
                EXPECT_EQ(Enabled(own), enabled) << c.name << " line " << line;
            }
            EXPECT_EQ(Shown(room.playersKillButtons[size_t(line)]), kill) << c.name << " line " << line;
            EXPECT_EQ(room.playersTexts[size_t(line)]->text(), p.name) << c.name;
        }
        EXPECT_EQ(Shown(room.startButton), c.host) << c.name;
        // Destroyed at once, not at the end of a frame, so that this match is gone before the next
        // case creates its own.
        Object::DestroyImmediate(MultiplayerGame::instance->gameObject());
    }
}

// Ships of one type are joined in the order in which the type first appears, with a count only
// above one: 653, 101, 653 reads as two of 653, then one of 101. A player without ships is shown
// as still selecting.
TEST_F(SessionRoomTest, ALineNamesTheShipsGroupedByTypeWithTheirTiers) {
    MultiplayerGame& game = Match(2, 1, true, pvp);
    auto& ships = game.players[1]->selectedShips;
    for (int id : {653, 101, 653}) {
        MultiplayerShipInfo s;
        s.id = id;
        ships.push_back(s);
    }
    game.players[1]->isReady = true;
    game.players[1]->clanTag = "SEA";
    // Opened only after the ships, the ready flag and the clan tag are set, because writing to the
    // players directly does not tell the room to redraw.
    MultiplayerManualLaunchSessionScreen& room = Room();
    const std::string label = Trl::Get("tNetPlayerInfoShipsLabel") + " ";
    auto tier = [](int id) { return Trl::GetFormat("tNetTierInfoFormat", std::to_string(ShipData::GetTierByID(id))); };
    EXPECT_EQ(room.playersShipsTexts[1]->text(), label + "2x " + ShipData::GetTypeName(653) + " - " + tier(653) + ", " +
                                                     ShipData::GetTypeName(101) + " - " + tier(101));
    EXPECT_EQ(room.playersShipsTexts[0]->text(), label + Trl::Get("tNetShipsSelectingInfo"));
    EXPECT_EQ(room.playersTexts[1]->text(), "P2[SEA] " + Trl::Get("tNetPlayerInfoReady"));
    EXPECT_FALSE(room.playersTexts[1]->richText()) << "a name is shown as it stands";
    EXPECT_EQ(room.playersPingTexts[0]->text(), "") << "the local line has no ping";
    EXPECT_EQ(room.playersPingTexts[1]->text(), "") << "an unknown ping is not shown";
    // The session has 2 of its 2 players and PvP halves that count, hence 1 and 1; the time limit
    // was left at none.
    EXPECT_EQ(room.gameInfoText->text(), Trl::Get("tNetGameType_eMultiGameTypePvP") + " - " +
                                             Trl::GetFormat("tNetPlayerCountFormat", std::string("1"), std::string("1")) +
                                             " - " + Trl::Get("tNetPlayersCountLabel") + " 2/2 - " +
                                             Trl::Get("tNetTimeLimitShortLabel") + " " + Trl::Get("tNetTimeLimitNone"));
    // Match() does not set the mortars, so this shows the match config's own default, which is
    // off, although the form starts with them on.
    EXPECT_EQ(room.gameInfo2Text->text(), " (" + Trl::Get("tNetMortarsOffLabel") + ")");
}

// The local player's own changes reach its line through the lobby, as the others' do.
TEST_F(SessionRoomTest, TickingReadyShowsTheLocalPlayerReadyAndHidesTheCargoButton) {
    MultiplayerGame& game = Match(2, 1, true, pvp);
    // A default entry is enough to give the local player a chosen ship; with an empty list it
    // would still count as selecting one.
    game.players[0]->selectedShips.emplace_back();
    MultiplayerManualLaunchSessionScreen& room = Room();
    ASSERT_TRUE(Shown(room.shopButton));
    // Clicking the box, rather than setting isReady, takes the same path as the player's own
    // click, so the redraw of the line is tested too.
    room.readyCheckbox->Click();
    EXPECT_TRUE(game.players[0]->isReady);
    EXPECT_EQ(room.playersTexts[0]->text(), "P1 " + Trl::Get("tNetPlayerInfoReady"));
    EXPECT_FALSE(Shown(room.shopButton));
    room.readyCheckbox->Click();
    EXPECT_EQ(room.playersTexts[0]->text(), "P1");
    EXPECT_TRUE(Shown(room.shopButton));
}

// A ready player cannot change a team: the ready box blinks and nothing is sent. A host
// who is not ready moves another player.
TEST_F(SessionRoomTest, TeamChangesAreRefusedWhileReadyAndScrollingStaysInRange) {
    MultiplayerGame& game = Match(7, 1, true, pvp);
    // Match() set the count to the 7 players present; PvP splits the count into two halves, so it
    // is made even before the room opens.
    game.gameConfig.playersCount = 8;
    MultiplayerManualLaunchSessionScreen& room = Room();
    game.players[0]->isReady = true;
    room.OnClickTeamA(1);  // the line of player 2 (team B) asks for team A
    EXPECT_EQ(game.players[1]->team, TeamB);
    EXPECT_EQ(game.players[0]->team, TeamA);
    game.players[0]->isReady = false;
    // The button on a line is that of the player's present team, and a click on it moves the
    // player to the other one: player 2 is in team B, so this click puts them in team A.
    room.OnClickTeamB(1);
    EXPECT_EQ(game.players[1]->team, TeamA);

    EXPECT_FALSE(Shown(room.buttonScrollPrev));
    EXPECT_TRUE(Shown(room.buttonScrollNext));
    // Seven players on five lines leave 2 as the highest first index, so the last two of these
    // four steps must change nothing. The bottom line then shows index 2 + 4 = 6, which is player
    // 7.
    for (int i = 0; i < 4; ++i) room.OnScrollNext();
    EXPECT_EQ(room.firstVisibleIndex, 2) << "the last player is already visible";
    EXPECT_FALSE(Shown(room.buttonScrollNext));
    EXPECT_EQ(room.playersTexts[4]->text(), "P7");
    // Players leave: the lines move up to stay filled.
    game.players.resize(5);
    // Shrinking the list does not notify the room, so its handler is called by hand. Five players
    // fit on the five lines, which brings the first index back from 2 to 0.
    room.OnGameChangedPlayers();
    EXPECT_EQ(room.firstVisibleIndex, 0);
    EXPECT_EQ(room.playersTexts[4]->text(), "P5");
}

// The result is the permanent list joined by semicolons, plus the account just removed. Account 7
// is gone from the second result because it was removed without a ban, while 8 was banned and so
// still stands in 5;8;9.
TEST_F(SessionRoomTest, ARemovalWithoutBanBarsOnlyThatAccountBesideThePermanentList) {
    Player::AddNetBannedPlayerID(5, "Old");
    using S = MultiplayerManualLaunchSessionScreen;
    EXPECT_EQ(S::BannedPlayersAfterRemoval(7, "Seven", false), "5;7");
    EXPECT_EQ(S::BannedPlayersAfterRemoval(9, "Nine", false), "5;9") << "the earlier removal is no longer barred";
    EXPECT_EQ(S::BannedPlayersAfterRemoval(8, "Eight", true), "5;8");
    EXPECT_TRUE(Player::IsNetBannedPlayerID(8));
    EXPECT_EQ(S::BannedPlayersAfterRemoval(9, "Nine", false), "5;8;9");
    Player::ClearNetBannedPlayersIDs(false);
    EXPECT_EQ(S::BannedPlayersAfterRemoval(4, "Four", false), "4");
}

TEST_F(SessionRoomTest, TheRemovalAsksFirstAndOnlyForAnotherPlayer) {
    Match(3, 1, true, pvp, true);
    MultiplayerManualLaunchSessionScreen& room = Room();
    room.OnClickKill(0);
    EXPECT_EQ(room.killPlayerNetworkNum, 0) << "not the host's own line";
    EXPECT_FALSE(Shown(room.killPlayerConfirmWindow));
    room.OnClickKill(7);
    EXPECT_EQ(room.killPlayerNetworkNum, 0) << "no such line";
    // Ticked beforehand to show that opening the window clears it; otherwise a ban chosen for one
    // player could carry over to the next.
    room.killPlayerBanCheckBox->SetIsChecked(true);
    room.OnClickKill(2);
    EXPECT_EQ(room.killPlayerNetworkNum, 3);
    EXPECT_TRUE(Shown(room.killPlayerConfirmWindow));
    EXPECT_FALSE(room.killPlayerBanCheckBox->isChecked());
    EXPECT_EQ(room.killPlayerConfirmText->text(), Trl::GetFormat("tNetConfirmRemovePlayerMessage", std::string("P3")));
    // Confirming also resets the remembered number to 0, so the same removal is not left pending.
    room.OnConfirmKillPlayer();
    EXPECT_EQ(room.killPlayerNetworkNum, 0);
    EXPECT_FALSE(Player::IsNetBannedPlayerID(103)) << "no ban without the box";
}

TEST_F(SessionRoomTest, TheChatButtonBlinksFiveTimesAndEndsDrawn) {
    Match(2, 1, true, pvp);
    MultiplayerManualLaunchSessionScreen& room = Room();
    ASSERT_EQ(room.showChatButtonItems.size(), 2u);
    Renderer* part = room.showChatButtonItems[0]->GetComponent<Renderer>();
    ASSERT_NE(part, nullptr);
    room.BlinkChatButton();
    // Drawn for 0.8 s, then hidden 0.5 s and drawn 0.8 s, five times.
    std::vector<std::pair<float, bool>> changes;
    bool drawn = part->enabled();
    const float start = Time::time();
    // Five rounds of 0.8 s and 0.5 s take about 6.5 s; watching for 9 s also proves that no
    // further change follows.
    for (int f = 0; f < 60 * 9; ++f) {
        Engine::Get().RunFrame(frame);
        if (part->enabled() != drawn) {
            drawn = part->enabled();
            changes.emplace_back(Time::time() - start, drawn);
        }
    }
    // Five times hidden and five times drawn again make ten changes. The ASSERT guards the checks
    // below, which read the list by position.
    ASSERT_EQ(changes.size(), 10u);
    // Each step comes on the first frame past its time, so a step may lag by a frame.
    float previous = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        // Even entries are the button going hidden after 0.8 s drawn, odd ones its return after
        // 0.5 s hidden.
        const float wait = i == 0 || i % 2 == 0 ? 0.8f : 0.5f;
        // Each wait is measured from the change before it, so lags do not add up. With two frames
        // of slack and 0.001 s for rounding, a 0.5 s step may take from 0.499 s to about 0.534 s.
        EXPECT_GE(changes[i].first - previous, wait - 0.001f) << i;
        EXPECT_LE(changes[i].first - previous, wait + 2 * frame + 0.001f) << i;
        EXPECT_EQ(changes[i].second, i % 2 == 1) << i;
        previous = changes[i].first;
    }
    EXPECT_TRUE(part->enabled());
    EXPECT_FALSE(room.chatBlink.IsBlinking());
}

}  // namespace
