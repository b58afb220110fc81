// Tests of conditional visibility: the conditions of a widget as a table over the game's
// state (place, match, fleet, active ship, keyboard, the question to another component),
// what hiding switches off and showing switches back on, nested widgets, removal, the
// language condition and the small show/hide helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/Platform.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "support/FleetFixture.h"
#include "support/PlayerWrite.h"
#include "ui/GameConditionResult.h"
#include "ui/game/HideInPauseMode.h"
#include "ui/game/HideWhenBlockedUpgrade.h"
#include "ui/game/ShowGameCondition.h"
#include "ui/game/ShowLanguageCondition.h"
#include "ui/game/ShowWhenSkillPoints.h"
#include "ui/MUI_setup_Anchor.h"
#include "world/eBuilding.h"

// A component that answers the widget's question and counts how often it was asked.
class ConditionAnswerer : public Component {
public:
    // Sets the result only to true and otherwise leaves it as the asker passed it, so an
    // unanswered question and a refusal look the same to the widget.
    void GameCondition_Test(GameConditionResult& r) {
        ++asked;
        lastParam = r.param;
        if (answer) r.result = true;
    }
    bool answer = false;
    int asked = 0;
    std::string lastParam;
    // The widget knows its receiver only by object and function name. This registration ties the
    // name to the method, and the string must equal the one a test puts into
    // showOnlyIfCallbackFunction.
    static void Describe(TypeBuilder<ConditionAnswerer>& type) {
        type.Message("GameCondition_Test", &ConditionAnswerer::GameCondition_Test);
    }
};
REGISTER_COMPONENT(ConditionAnswerer, Component)

namespace {

class ShowGameConditionTest : public FleetFixture {
protected:
    // The match pointer is static and would otherwise still point to this test's match when the
    // next one starts. It is cleared before the shared resets and the base teardown run.
    void TearDown() override {
        MultiplayerGame::instance = nullptr;
        TestResets::RunAll();
        FleetFixture::TearDown();
    }
    // A ChromeOS device, whose keyboard is asked of the system (here: answered).
    static void Keyboard(bool present) {
        Platform::google_4_PC_checked = true;
        Platform::google_4_PC_ret = false;
        Platform::google_ChromeOS_checked = true;
        Platform::google_ChromeOS_ret = true;
        Platform::keyboard_checked = true;
        Platform::keyboard_ret = present;
    }
    // The player's networkNum and the game's localPlayerNum must agree, as that is how the local
    // player is found in the list. A player who has lost his ships counts as an observer, so
    // localObserver goes into round.lostShips.
    static MultiplayerGame* Match(bool localObserver = false) {
        auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        auto local = std::make_shared<MultiplayerPlayer>();
        local->networkNum = 1;
        local->round.lostShips = localObserver;
        game->players.push_back(local);
        game->localPlayerNum = 1;
        return game;
    }
    // A widget with a collider and a renderer, inactive until the condition is set up.
    static GameObject* Widget(const std::string& name = "Widget") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<BoxCollider>();
        go->AddComponent<MeshRenderer>();
        return go;
    }
    // Each frame lasts 1/60 s, so n frames make n / 60 seconds: 20 are 0.33 s, enough for one
    // check at intervals of 0.2 s.
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
};

TEST_F(ShowGameConditionTest, ConditionsAnswerByTheGameState) {
    // One row of the table: world puts the game into a state, flags sets the conditions on a fresh
    // widget, and visible is the expected answer. Rows about ships, matches and keyboards also set
    // a place flag that fits the state, so the place passes and only the tested condition decides.
    struct Case {
        const char* name;
        std::function<void()> world;
        std::function<void(ShowGameCondition&)> flags;
        bool visible;
    };
    const auto atSea = [] { PlayerWrite(Player::anchored) = false; };
    // Towns 101 and 102 differ only in AddTown: being anchored in an area that is on the player's
    // list makes it his own town, and in one that is not, another town.
    const auto ownTown = [] {
        PlayerWrite(Player::anchored) = true;
        PlayerWrite(Player::area) = 101;
        Player::AddTown(101);
    };
    const auto otherTown = [] {
        PlayerWrite(Player::anchored) = true;
        PlayerWrite(Player::area) = 102;
    };
    const auto sea = [](ShowGameCondition& c) { c.showInMission = true; };
    // The order matters: the records must exist before SpawnShips makes ships from them, and only
    // then are there ships to hand to the controls and select. The first ship becomes the active
    // one. Both records are in area 0, which the loop below sets as the player's area.
    const auto twoShipsAtSea = [] {
        PlayerWrite(Player::anchored) = false;
        auto a = Record(0, 861);
        auto b = Record(0, 861);
        Player::SpawnShips(Vector3(0, 0, 0), false, -1);
        Controls({a->ship.get(), b->ship.get()})->SelectShipLocal(a->ship.get());
    };
    const Case cases[] = {
        {"at sea, shown at sea", atSea, sea, true},
        {"at sea, shown only in towns", atSea,
         [](ShowGameCondition& c) { c.showInPlayerTown = c.showInOtherTown = true; }, false},
        {"in the player's town, shown there", ownTown, [](ShowGameCondition& c) { c.showInPlayerTown = true; }, true},
        {"in the player's town, shown in other towns", ownTown,
         [](ShowGameCondition& c) { c.showInOtherTown = true; }, false},
        {"in another town, shown there", otherTown, [](ShowGameCondition& c) { c.showInOtherTown = true; }, true},
        {"in another town, shown at sea and in own towns", otherTown,
         [](ShowGameCondition& c) { c.showInMission = c.showInPlayerTown = true; }, false},
        {"a shipyard asked for, none in the base", ownTown,
         [](ShowGameCondition& c) { c.showInPlayerTown = c.showOnlyIfShipyardAvailable = true; }, false},
        {"a shipyard asked for and built",
         [&] {
             ownTown();
             // The building goes into area 101, the town ownTown has just anchored the player in.
             Building(static_cast<int>(eBuilding::Shipyard), 101);
         },
         [](ShowGameCondition& c) { c.showInPlayerTown = c.showOnlyIfShipyardAvailable = true; }, true},
        {"a warehouse asked for, only a shipyard built",
         [&] {
             // A shipyard alone must not satisfy the warehouse condition: each flag looks for its
             // own kind of building.
             ownTown();
             Building(static_cast<int>(eBuilding::Shipyard), 101);
         },
         [](ShowGameCondition& c) { c.showInPlayerTown = c.showOnlyIfWarehouseAvailable = true; }, false},
        {"an active ship asked for, none", atSea, [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfHaveShip = true; },
         false},
        {"an active ship asked for and sailing", twoShipsAtSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfHaveShip = true; }, true},
        {"an active ship asked for, sunk",
         [&] {
             twoShipsAtSea();
             // The ship stays selected in the controls and only its hull is gone, so the condition
             // has to look at the hull as well as at whether a ship is selected.
             ShipControl::GetShip()->manifest->hull = 0;
         },
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfHaveShip = true; }, false},
        {"a damaged ship asked for, ship whole", twoShipsAtSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfDamagedCurrentShip = true; }, false},
        {"a damaged ship asked for, hull hit",
         [&] {
             twoShipsAtSea();
             // Lowers the hull relative to its full value, so the ship is damaged but still
             // afloat. The case before it, with the same ships untouched, expects the opposite
             // answer.
             ShipControl::GetShip()->manifest->hull -= 10;
         },
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfDamagedCurrentShip = true; }, true},
        {"a repaintable ship asked for, painting off",
         [&] {
             twoShipsAtSea();
             ShipControl::GetShip()->canChangeColor = false;
         },
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfCanChangeColor = true; }, false},
        {"more ships asked for, two in the controls", twoShipsAtSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfMoreShipsAvailable = true; }, true},
        {"more ships asked for, no ship controls", atSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfMoreShipsAvailable = true; }, false},
        {"more records asked for, two in the area", twoShipsAtSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfMoreManifestsAvailable = true; }, true},
        {"more records asked for, none", atSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfMoreManifestsAvailable = true; }, false},
        {"outside a match, shown only outside", atSea, [](ShowGameCondition& c) { c.showInMission = c.notShowInMultiplayer = true; },
         true},
        {"in a match, shown only outside",
         [&] {
             // The widget would show at sea, so the match is the only thing that can hide it here.
             atSea();
             Match();
         },
         [](ShowGameCondition& c) { c.showInMission = c.notShowInMultiplayer = true; }, false},
        {"outside a match, shown only in one", atSea,
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyInMultiplayer = true; }, false},
        {"in a match as a player, hidden from observers",
         [&] {
             atSea();
             Match(false);
         },
         [](ShowGameCondition& c) { c.showInMission = c.notShowIfMultiplayerObserver = true; }, true},
        {"in a match as an observer, hidden from observers",
         [&] {
             atSea();
             Match(true);
         },
         [](ShowGameCondition& c) { c.showInMission = c.notShowIfMultiplayerObserver = true; }, false},
        {"with a keyboard, shown only with one",
         [&] {
             atSea();
             Keyboard(true);
         },
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfKeyboardAvailable = true; }, true},
        {"without a keyboard, shown only with one",
         [&] {
             atSea();
             Keyboard(false);
         },
         [](ShowGameCondition& c) { c.showInMission = c.showOnlyIfKeyboardAvailable = true; }, false},
        {"with a keyboard, shown only without one",
         [&] {
             atSea();
             Keyboard(true);
         },
         [](ShowGameCondition& c) { c.showInMission = c.notShowIfKeyboardAvailable = true; }, false},
    };
    // The cases share static game state, so each starts by clearing the controls, the ships, the
    // match, the platform answers, the records, the towns and the area. The anchored flag is not
    // cleared here; every world function sets it, and a new case must do so too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipControl::ResetForTests();
        ShipsManager::ResetForTests();
        MultiplayerGame::instance = nullptr;
        Platform::ResetForTests();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        PlayerWrite(Player::towns).reset();
        PlayerWrite(Player::area) = 0;
        c.world();
        GameObject* go = GameObject::Create("Widget");
        // The widget is never activated. The condition is asked directly, and nothing is hidden or
        // removed as a side effect.
        go->SetActive(false);
        auto* cond = go->AddComponent<ShowGameCondition>();
        c.flags(*cond);
        EXPECT_EQ(cond->IsVisibleCondition(), c.visible);
    }
}

TEST_F(ShowGameConditionTest, TheQuestionIsAskedOnlyWhenTheEarlierConditionsHold) {
    PlayerWrite(Player::anchored) = false;
    GameObject* target = GameObject::Create("Answerer");
    auto* answerer = target->AddComponent<ConditionAnswerer>();
    GameObject* go = GameObject::Create("Widget");
    go->SetActive(false);
    auto* cond = go->AddComponent<ShowGameCondition>();
    // The player is at sea and the place condition passes, so the answer depends on the question
    // alone.
    cond->showInMission = true;
    cond->showOnlyIfCallbackObject = target;
    cond->showOnlyIfCallbackFunction = "GameCondition_Test";
    cond->showOnlyIfCallbackParam = "1";

    EXPECT_FALSE(cond->IsVisibleCondition()) << "the receiver leaves result false";
    EXPECT_EQ(answerer->asked, 1);
    EXPECT_EQ(answerer->lastParam, "1");
    answerer->answer = true;
    EXPECT_TRUE(cond->IsVisibleCondition());

    // There is no ship in this test, so this condition fails. The counter stays at 2, from the two
    // calls above, which shows that the receiver was left alone and not merely overruled.
    cond->showOnlyIfHaveShip = true;  // fails before the question
    EXPECT_FALSE(cond->IsVisibleCondition());
    EXPECT_EQ(answerer->asked, 2) << "not asked once an earlier condition failed";

    // The ship condition is taken back so that the unknown name is the only possible cause of the
    // false answer; the answerer itself would still say yes.
    cond->showOnlyIfHaveShip = false;
    cond->showOnlyIfCallbackFunction = "GameCondition_Unknown";
    EXPECT_FALSE(cond->IsVisibleCondition()) << "a question without a receiver answers false";
}

TEST_F(ShowGameConditionTest, HidingSwitchesPartsOffAndShowingBringsEveryOneBack) {
    PlayerWrite(Player::anchored) = true;  // in a town: a sea-only widget hides
    PlayerWrite(Player::area) = 102;
    GameObject* go = Widget();
    auto* ownCollider = go->GetComponent<BoxCollider>();
    // Showing does not restore the state from before the hiding. This collider was already off,
    // yet it is among those enabled when the widget shows again.
    ownCollider->SetEnabled(false);  // switched off by its screen before the widget hid
    GameObject* child = Widget("Child");
    child->transform()->SetParent(go->transform());
    child->SetActive(false);  // hidden objects count too
    GameObject* nested = Widget("Nested");
    nested->transform()->SetParent(go->transform());
    GameObject* belowNested = Widget("BelowNested");
    belowNested->transform()->SetParent(nested->transform());
    // The nested widget has a condition that holds in town 102, the reverse of its parent's. If
    // the parent's hiding reached into it, its renderer and the collider below it would go off.
    auto* nestedCond = nested->AddComponent<ShowGameCondition>();
    nestedCond->showInOtherTown = true;

    auto* cond = go->AddComponent<ShowGameCondition>();
    cond->showInMission = true;
    go->SetActive(true);  // enabling evaluates and applies
    // These two are activated after the parent has already hidden its parts, so the checks below
    // also show that the parent's pass over its inactive children left them alone.
    nested->SetActive(true);
    belowNested->SetActive(true);

    EXPECT_FALSE(cond->currEnabled);
    EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(child->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(child->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(nested->GetComponent<MeshRenderer>()->enabled()) << "the nested widget answers for itself";
    EXPECT_TRUE(belowNested->GetComponent<BoxCollider>()->enabled()) << "and for what is below it";
    EXPECT_TRUE(go->activeSelf()) << "the object and its scripts stay active";

    // At sea the outer condition turns true. Nothing calls the widget; its own periodic check has
    // to notice the change.
    PlayerWrite(Player::anchored) = false;
    RunFrames(20);  // past the first periodic check
    EXPECT_TRUE(cond->currEnabled);
    EXPECT_TRUE(ownCollider->enabled()) << "every collider it switched off comes back";
    EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(child->GetComponent<BoxCollider>()->enabled());
    // The list is emptied after use, so the next hiding starts a fresh one and no stale entry is
    // switched on later.
    EXPECT_TRUE(cond->disabledColliders.empty());
}

// A part whose layout anchor hides it from the start stays hidden when the widget shows
// again; an anchor without that rule lets its part come back.
TEST_F(ShowGameConditionTest, ShowingAgainKeepsTheAnchorsHideOnStartRule) {
    // The widget hides first and shows afterwards, because the anchor's rule matters only at the
    // moment the renderers are switched back on.
    PlayerWrite(Player::anchored) = true;
    PlayerWrite(Player::area) = 102;
    GameObject* go = Widget();
    GameObject* hidden = Widget("HiddenFromStart");
    hidden->transform()->SetParent(go->transform());
    hidden->AddComponent<MUI_setup_Anchor>()->hideOnStart = true;
    GameObject* shown = Widget("Anchored");
    shown->transform()->SetParent(go->transform());
    shown->AddComponent<MUI_setup_Anchor>()->hideOnStart = false;
    auto* cond = go->AddComponent<ShowGameCondition>();
    cond->showInMission = true;
    go->SetActive(true);
    // The children are activated after the parent has hidden, so their anchors become active while
    // the widget is not shown.
    hidden->SetActive(true);
    shown->SetActive(true);
    EXPECT_FALSE(cond->currEnabled);

    PlayerWrite(Player::anchored) = false;
    RunFrames(20);
    ASSERT_TRUE(cond->currEnabled);
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(hidden->GetComponent<BoxCollider>()->enabled()) << "the rule is about the renderer";
    EXPECT_TRUE(shown->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(ShowGameConditionTest, ChecksComeFiveTimesASecondAfterTheDelayAndApplyOnlyChanges) {
    PlayerWrite(Player::anchored) = false;
    GameObject* go = Widget();
    auto* cond = go->AddComponent<ShowGameCondition>();
    cond->showInMission = true;
    cond->checkDelaySec = 1;
    go->SetActive(true);
    RunFrames(1);
    // The state changes only after the check made on activation, which still saw the player at
    // sea. From here on only a periodic check can hide the widget.
    PlayerWrite(Player::anchored) = true;
    RunFrames(60);  // 1 s: the delay is not over
    EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled());
    // That makes 75 frames since activation. The first periodic check is due 0.2 s after the delay
    // of 1 s, at about 1.2 s, and has run by now.
    RunFrames(14);  // 1.25 s: past the delay and 0.2 s
    EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
    // An unchanged answer leaves the parts alone, even one switched on by someone else.
    go->GetComponent<MeshRenderer>()->SetEnabled(true);
    // Half a second holds at least two checks. Both find the answer still hidden, equal to the
    // last one, and so do not switch the renderer off again.
    RunFrames(30);
    EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(ShowGameConditionTest, WidgetsThatCanNeverShowAreRemoved) {
    PlayerWrite(Player::anchored) = false;
    // The match condition removes its widget without being asked to, while a place condition does
    // so only with destroyForAllConditions. The last case shows that this flag does no harm to a
    // widget that is visible.
    struct Case {
        const char* name;
        std::function<void(ShowGameCondition&)> flags;
        bool removed;
    } cases[] = {
        {"only in a match, outside one", [](ShowGameCondition& c) { c.showOnlyInMultiplayer = true; }, true},
        {"hidden and removable", [](ShowGameCondition& c) { c.showInPlayerTown = c.destroyForAllConditions = true; }, true},
        {"hidden, kept", [](ShowGameCondition& c) { c.showInPlayerTown = true; }, false},
        {"shown and removable", [](ShowGameCondition& c) { c.showInMission = c.destroyForAllConditions = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Widget();
        auto* cond = go->AddComponent<ShowGameCondition>();
        c.flags(*cond);
        // A Ref turns null once its object is destroyed, whereas the plain pointer go would be
        // left dangling and must not be used after the frame below.
        const Ref<GameObject> widget(go);
        go->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(widget.get() == nullptr, c.removed);
    }
}

TEST_F(ShowGameConditionTest, WithoutAPlaceFlagAWidgetShowsAtSeaOnly) {
    GameObject* go = GameObject::Create("NoPlace");
    // The object is active, so the component is enabled as soon as it is added, before any flag
    // could be set. Finding no place flag, it sets showInMission itself, and the widget then
    // follows the rule for the sea.
    auto* cond = go->AddComponent<ShowGameCondition>();
    EXPECT_TRUE(cond->showInMission);
    PlayerWrite(Player::anchored) = false;
    EXPECT_TRUE(cond->IsVisibleCondition());
    PlayerWrite(Player::anchored) = true;
    EXPECT_FALSE(cond->IsVisibleCondition());
}

TEST_F(ShowGameConditionTest, LanguageConditionsShowByTheCurrentLanguage) {
    Trl::SetLanguage("EN");
    // The language is EN throughout. The first case lists it in lower case, so the comparison must
    // ignore case; the reversed cases turn the answer round for the same kind of list.
    struct Case {
        const char* name;
        std::vector<std::string> languages;
        bool reverse;
        bool shown;
    } cases[] = {
        {"listed", {"fr", "en"}, false, true},
        {"not listed", {"FR"}, false, false},
        {"listed, reversed", {"EN"}, true, false},
        {"not listed, reversed", {"FR"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Widget();
        GameObject* nested = Widget("Nested");
        nested->transform()->SetParent(go->transform());
        nested->AddComponent<ShowGameCondition>()->showInMission = true;
        GameObject* belowNested = Widget("BelowNested");
        belowNested->transform()->SetParent(nested->transform());
        auto* cond = go->AddComponent<ShowLanguageCondition>();
        cond->showForLanguage = c.languages;
        cond->reverseShowCondition = c.reverse;
        // At sea the nested object's own condition holds, so it shows whatever the language says.
        PlayerWrite(Player::anchored) = false;
        go->SetActive(true);
        nested->SetActive(true);
        belowNested->SetActive(true);
        EXPECT_EQ(go->GetComponent<BoxCollider>()->enabled(), c.shown);
        EXPECT_EQ(go->GetComponent<MeshRenderer>()->enabled(), c.shown);
        EXPECT_TRUE(nested->GetComponent<MeshRenderer>()->enabled()) << "an object with its own condition is skipped";
        // This differs from ShowGameCondition, which leaves the whole branch below a nested
        // condition alone: the language condition passes over the nested object only and still
        // switches its children.
        EXPECT_EQ(belowNested->GetComponent<MeshRenderer>()->enabled(), c.shown) << "but not what lies below it";
        // Enabled again in a language that shows it, everything comes back.
        go->SetActive(false);
        // Flipping the flag does the work of a language change. The condition is evaluated again
        // on enabling, so the two cases that showed now hide and the two that hid now show.
        cond->reverseShowCondition = !cond->reverseShowCondition;
        go->SetActive(true);
        EXPECT_EQ(go->GetComponent<BoxCollider>()->enabled(), !c.shown);
    }
    GameObject* removable = Widget("Removable");
    auto* cond = removable->AddComponent<ShowLanguageCondition>();
    // The language is still EN, so this widget is not shown and destroyIfNotShow removes it.
    cond->showForLanguage = {"FR"};
    cond->destroyIfNotShow = true;
    const Ref<GameObject> widget(removable);
    removable->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(widget.get(), nullptr);
}

TEST_F(ShowGameConditionTest, SkillPointsMarkShowsInTownWithPointsToSpend) {
    GameObject* go = GameObject::Create("Mark");
    auto* r = go->AddComponent<MeshRenderer>();
    go->AddComponent<ShowWhenSkillPoints>();
    // The renderer was enabled by default and is switched off as soon as the component is added,
    // so the mark does not flash up before its first check.
    EXPECT_FALSE(r->enabled()) << "off when created";
    PlayerWrite(Player::anchored) = true;
    PlayerWrite(Player::skillPoints) = 2;
    RunFrames(20);  // 0.33 s: before the first check
    EXPECT_FALSE(r->enabled());
    // 35 frames are 0.58 s. Together with the 20 above this puts the first check between 0.33 s
    // and 0.58 s after creation.
    RunFrames(15);
    EXPECT_TRUE(r->enabled());
    // The points stay at 2, so leaving the town is the only reason to hide. 31 frames, 0.52 s, are
    // enough for the next check to come round.
    PlayerWrite(Player::anchored) = false;
    RunFrames(31);
    EXPECT_FALSE(r->enabled());
}

TEST_F(ShowGameConditionTest, PauseHidesItsObjectUnlessTheQuestDialogueIsOpen) {
    GameObject* hud = GameObject::Create("Hud");
    GameObject* item = GameObject::Create("Item");
    // The component sits on the Hud and hides another object. On the item itself it would stop
    // being updated once the item was switched off and could not bring it back.
    hud->AddComponent<HideInPauseMode>()->objectToHide = item;
    GameObject* ui = GameObject::Create("Mission_UI");
    GameObject* window = GameObject::Create("Window_Quest");
    window->SetActive(false);
    auto* controller = ui->AddComponent<Mission_UI>();
    // The dialogue is reached through Mission_UI, and whether its object is active decides whether
    // it counts as open. It starts closed.
    controller->windowQuest = window->AddComponent<Window_Quest>();

    // Scale 0 stands for the pause. Frames still run, so the component has to act on frames, not
    // on scaled game time.
    Time::SetTimeScale(0);
    RunFrames(1);
    EXPECT_FALSE(item->activeSelf());
    window->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(item->activeSelf()) << "the quest dialogue keeps it shown while paused";
    // Time runs again and the dialogue is closed, so the item is shown because the pause is over
    // and not because of the window.
    Time::SetTimeScale(1);
    window->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(item->activeSelf());
}

TEST_F(ShowGameConditionTest, AnUpgradeMarkShowsOnlyWhereTheShipTypeAllowsIt) {
    // Builds a mark with its renderer off and returns the renderer's state right after activation,
    // without running a frame, so the decision must be made on enabling. As the start state is
    // off, a true result means the component switched it on.
    auto mark = [](eUpgrade u) {
        GameObject* go = GameObject::Create("Mark");
        go->SetActive(false);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetEnabled(false);
        go->AddComponent<HideWhenBlockedUpgrade>()->upgrade = u;
        go->SetActive(true);
        return r->enabled();
    };
    EXPECT_FALSE(mark(eUpgrade::hp1)) << "without an active ship nothing changes";
    auto cutter = Record(0, 201);  // the cutter type blocks the stay sail
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    // The ship exists only after SpawnShips, and the marks below look at the active ship, so it
    // must be selected before they are made.
    Controls({cutter->ship.get()})->SelectShipLocal(cutter->ship.get());
    EXPECT_FALSE(mark(eUpgrade::stay_Sail));
    // The same ship allows this upgrade. This also shows that the false result above comes from
    // the blocked type and not from a missing ship, which gave false for hp1 at the start.
    EXPECT_TRUE(mark(eUpgrade::hp1));
}

}  // namespace
