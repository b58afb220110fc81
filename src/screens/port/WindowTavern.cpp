/*
 * Sells one drink per showing of the tavern and answers it with a rumour that is acted out before
 * its text is printed. OnEnable sets the price and offers the button if the gold suffices;
 * BuyABear then draws a rumour number, takes the gold, lets TellRumour make the rumour happen and
 * may mark the tavern exhausted. The number has to be drawn before that mark is set, since
 * DrawRumour asks IsFresh. Price, counter and the last area and day are static, so they outlive
 * the window.
 */
#include "screens/port/WindowTavern.h"

#include <memory>
#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/port/TownVisit.h"
#include "state/Cargo.h"
#include "state/Economy.h"
#include "state/EconomyEvent.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
// The rumour ranges (the upper bound excluded in the draw).
constexpr int sideQuestFrom = 10, sideQuestTo = 14;
// In a smugglers' town the draw gives 12 to 16: two price events, a new town, a fleet or the
// smugglers' meeting.
constexpr int smugglersFrom = 12, smugglersTo = 17;
// Elsewhere it gives 8 to 15: 8 and 9 match no rumour, so two numbers in eight bring none, and 16
// cannot come up.
constexpr int townFrom = 8, townTo = 16;
// Both ends count here, unlike in the draws: 13 is still a price event, 14 is not.
constexpr int economyFrom = 10, economyTo = 13;
// Each rumour exhausts the tavern with one chance in this many.
constexpr int exhaustChance = 3;

const char* const noRumours = "tTavernNoRummors";

// DrawRumour may call this a second time to replace a new-town rumour; the second number stands,
// even if it is 14 again.
int DrawFromTown(bool smugglers) {
    return smugglers ? Random::Range(smugglersFrom, smugglersTo) : Random::Range(townFrom, townTo);
}

// The chart centres on the place when it next opens.
void PointAt(Location* l) {
    if (l) Map::CenterOnLocationAfterOpen(l, true, false);
}

std::string EconomyRumour() {
    const std::shared_ptr<EconomyEvent> e = Economy::CreateAndAddEvent();
    Location* town = e ? Map::GetLocation(e->area) : nullptr;
    if (!town) return Trl::Get(noRumours);
    PointAt(town);
    const char* key =
        e->type == eEconomyEvent::expensive ? "tTavernEconomyEventExpensive" : "tTavernEconomyEventCheap";
    return Trl::GetFormat(key, Cargo::GetName(e->cargo), town->GetName());
}

std::string NewTownRumour() {
    Location* town = Map::GetRandomUncoveredTown();
    if (!town) return Trl::Get(noRumours);
    Player::UncoverLocation(town->area);
    PointAt(town);
    return Trl::GetFormat("tTavernNewTown", town->GetName());
}

// The text is given only once the fleet has been created; a barred destination or a failed
// creation leaves the chart alone.
std::string FleetRumour() {
    Location* town = Map::GetRandomKnownTownForCivilFleet();
    if (!town || QuestsManager::IsFleetDestinationDisabled(town->area, false)) return Trl::Get(noRumours);
    if (!Fleet::CreateCivilFleetHeadingTo(town->area)) {
        Log::Warning("Tavern: no merchant fleet for " + town->GetName());
        return Trl::Get(noRumours);
    }
    PointAt(town);
    return Trl::GetFormat("tTavernNewFleet", town->GetName());
}

std::string SmugglersRumour() {
    // Generating may leave no mission, so that is tested before its area and cargo are read.
    Mission_Smuggler::Generate();
    if (!Mission_Smuggler::HasMission()) return Trl::Get(noRumours);
    PointAt(Map::GetLocation(Mission_Smuggler::area));
    return Trl::GetFormat("tTavernSmugglersShip", Cargo::GetName(ToInt(Mission_Smuggler::cargo)));
}
}  // namespace

void WindowTavern::Describe(TypeBuilder<WindowTavern>& type) {
    type.Field("text", &WindowTavern::text)
        .Field("buyButton", &WindowTavern::buyButton)
        .Message("BuyABear", &WindowTavern::BuyABear);
}
REGISTER_COMPONENT(WindowTavern, Component)
REGISTER_TEST_RESET(WindowTavern)

void WindowTavern::ResetForTests() {
    lastArea = -1;
    lastDay = -1;
    leftCount = startLeftCount;
    price = minPrice;
}

bool WindowTavern::IsFresh() { return IsNewTownVisit(lastArea, lastDay); }

void WindowTavern::OnEnable() {
    // A fresh tavern draws a new price at each showing; an exhausted one keeps the last.
    if (IsFresh()) price = Random::Range(minPrice, maxPriceExcluded);
    const bool canPay = Player::gold >= price;
    ScreenWidgets::Print(text.get(), canPay ? Trl::GetFormat("tTavernHasGold", std::to_string(price))
                                            : Trl::Get("tTavernNoGold"));
    ScreenWidgets::Show(buyButton.get(), canPay);
}

int WindowTavern::DrawRumour() {
    if (!IsFresh()) return 0;
    const Location* town = Map::GetLocation(Player::area);
    const bool smugglers = town && town->GetParty() == smugglersParty;
    int r = 0;
    if (SideQuestsManager::Instance() && SideQuestsManager::HaveAnyActiveMission())
        r = Random::Range(sideQuestFrom, sideQuestTo);
    else
        r = DrawFromTown(smugglers);
    // Half the new-town rumours give way to another of the town's, side quest or not.
    if (r == rumourNewTown && Random::Range(0, 2) == 0) r = DrawFromTown(smugglers);
    --leftCount;
    return r;
}

std::string WindowTavern::TellRumour(int r) {
    if (r >= economyFrom && r <= economyTo) return EconomyRumour();
    switch (r) {
        case rumourNewTown: return NewTownRumour();
        case rumourFleet: return FleetRumour();
        case rumourSmugglers: return SmugglersRumour();
        default: return Trl::Get(noRumours);
    }
}

void WindowTavern::BuyABear() {
    // The button is hidden without the price; a call past it buys nothing.
    if (Player::gold < price) return;
    ScreenWidgets::Show(buyButton.get(), false);
    const int r = DrawRumour();
    // The drink is paid for even when the number is 0 and no rumour follows.
    Player::AddGold(-price);
    Log::Info("Tavern: a drink for " + std::to_string(price) + " gold, rumour " + std::to_string(r));
    ScreenWidgets::Print(text.get(), TellRumour(r));
    // From the starting count of 2, the first rumour leaves 1 and exhausts the tavern by chance,
    // the second leaves 0 and does so for certain. Below zero only the chance counts again.
    if (leftCount == 0 || Random::Range(0, exhaustChance) == 0) {
        lastArea = Player::area;
        lastDay = Player::day;
    }
    Player::RaiseChangesCounter();
}
