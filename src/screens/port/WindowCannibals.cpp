#include "screens/port/WindowCannibals.h"

#include <algorithm>
#include <string>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "frame/eSoundFX.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "screens/port/TownVisit.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCargo.h"

namespace {
// Crew asked for each unit of wood.
constexpr int crewPerWood = 2;
// A spare crew of this many or more is cut to a random number from the smallest draw to
// the least of the spare and the largest draw, less one.
constexpr int spareDrawFrom = 8;
constexpr int smallestDraw = 6;
constexpr int largestDraw = 50;
const int wood = ToInt(eCargo::wood);
}  // namespace

void WindowCannibals::Describe(TypeBuilder<WindowCannibals>& type) {
    type.Field("text", &WindowCannibals::text)
        .Field("buyButton", &WindowCannibals::buyButton)
        .Message("Trade", &WindowCannibals::Trade);
}
REGISTER_COMPONENT(WindowCannibals, Component)
REGISTER_TEST_RESET(WindowCannibals)

void WindowCannibals::ResetForTests() {
    lastArea = -1;
    lastDay = -1;
}

bool WindowCannibals::CanShowTradeButton() { return IsNewTownVisit(lastArea, lastDay); }

void WindowCannibals::OnEnable() { ShowOffer(); }

void WindowCannibals::ShowOffer() {
    if (!CanShowTradeButton()) {
        offerNoCrew = true;
        ShowText();
        return;
    }
    Ship* active = ShipControl::GetShip();
    std::shared_ptr<Manifest> record = active ? active->manifest : nullptr;
    if (!record || !record->hold) {
        offerNoCrew = true;
        ShowText();
        return;
    }
    int spare = record->crew - ShipData::GetMinCrew(record->typeID);
    const int free = record->hold->GetFreeSpaceFor(wood);
    offerNoCrew = spare < crewPerWood;
    if (!offerNoCrew) {
        if (free <= 0) {
            offerNoAmount = true;
        } else if (record != manifest || spare < offerCrewPrice || free < offerAmount || offerNoAmount ||
                   offerAmount <= 0) {
            // A spent offer (amount 0 after a trade) or one left without room is drawn
            // anew; kept, it would never let this ship trade again.
            if (spare >= spareDrawFrom) spare = Random::Range(smallestDraw, std::min(spare, largestDraw));
            manifest = record;
            offerAmount = std::min(spare / crewPerWood, free);
            offerCrewPrice = crewPerWood * offerAmount;
            offerNoAmount = false;
        }
    }
    ShowText();
}

void WindowCannibals::ShowText() {
    if (offerNoCrew) {
        ScreenWidgets::Print(text.get(), Trl::Get("tCannibalsNoCrew"));
        ScreenWidgets::Show(buyButton.get(), false);
    } else if (offerNoAmount) {
        ScreenWidgets::Print(text.get(), Trl::Get("tCannibalsNoSpace"));
        ScreenWidgets::Show(buyButton.get(), false);
    } else {
        ScreenWidgets::Print(text.get(), Trl::GetFormat("tCannibalsTradeOffer", std::to_string(offerAmount), std::to_string(offerCrewPrice)));
        ScreenWidgets::Show(buyButton.get(), true);
    }
}

void WindowCannibals::Trade() {
    if (!manifest || !manifest->hold || offerNoCrew || offerNoAmount || offerAmount <= 0) return;
    ScreenWidgets::Show(buyButton.get(), false);
    ScreenWidgets::Print(text.get(), Trl::Get("tCannibalsTradeDone"));
    SoundManager::Play(eSoundFX::trade_crew_for_cargo);
    manifest->hold->Add(wood, offerAmount);
    manifest->SetCrew(manifest->crew - offerCrewPrice);
    Player::RaiseChangesCounter();
    Log::Info("Cannibals: traded " + std::to_string(offerCrewPrice) + " crew for " + std::to_string(offerAmount) +
              " wood");
    offerNoAmount = true;
    offerAmount = 0;
    offerCrewPrice = 0;
    lastArea = Player::area;
    lastDay = Player::day;
}
