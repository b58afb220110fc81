/*
 * Lets the active ship board a neighbouring ship or floating cargo and trade crew, cannons and
 * goods with it, taking the other ship over once enough crew stands on it. While the screen is
 * closed, Update looks for a neighbour at intervals and offers the boarding button; while it is
 * open, the pair aShip and myShip stays fixed and is only checked for still being alive. A
 * transfer takes two steps: opening a picker records from, to and cargoType, and CargoHelperEnd
 * reads them back to do the move. Crew transfers go through MoveCrew, where a ship can change
 * hands by the crew it is left with. The search starts again once EndAbordageNow has hidden the
 * screen.
 */
#include "screens/Ship_UI_Abordage.h"

#include <algorithm>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "quests/Tutorial.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Cargo.h"
#include "state/CargoHelper.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/Party.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eCaptain.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "world/Fleet.h"

using ScreenWidgets::Print;
using ScreenWidgets::Show;

namespace {

// Seconds: the first search after creation, then between searches.
constexpr float firstSearchDelay = 5.0f;
constexpr float searchInterval = 0.5f;
// The ring around a ship that can be boarded: its radius per ship length, and the scale
// of the ring object per unit of radius.
constexpr float ringRadiusPerLength = 1.2f;
constexpr float ringScalePerRadius = 1.0f / 30.0f;
// The active ship boards only while slower than this (scene units per second).
constexpr float boardingSpeed = 3.0f;
// Crew a freed slave ship gets back, on each of the two ships.
constexpr float slaveShipCrew = 1000.0f;
// What the amount picker moves besides goods.
constexpr int pickCrew = -1;
// Both values are negative so that they can share cargoType with the goods, whose numbers run from
// 0 to goodsCount - 1.
constexpr int pickCannons = -2;

int Crew(const Manifest& m) { return m.crew; }
int MinCrew(const Manifest& m) { return ShipData::GetMinCrew(m.typeID); }
// The minimum depends on the ship's type alone, while the full crew is worked out from the whole
// manifest.
int FullCrew(const Manifest& m) { return ShipData::GetCrew(m); }

}  // namespace

// The strings are the names other code reaches these members by. ShowGrids hands "PutCargo" and
// "GetCargo" to the cargo grids, so renaming either message here means renaming it there too.
void Ship_UI_Abordage::Describe(TypeBuilder<Ship_UI_Abordage>& type) {
    type.Field("noSpaceWondow", &Ship_UI_Abordage::noSpaceWondow)
        .Field("circle", &Ship_UI_Abordage::circle)
        .Field("title", &Ship_UI_Abordage::title)
        .Field("name1", &Ship_UI_Abordage::name1)
        .Field("name2", &Ship_UI_Abordage::name2)
        .Field("weight1", &Ship_UI_Abordage::weight1)
        .Field("weight2", &Ship_UI_Abordage::weight2)
        .Field("crew1", &Ship_UI_Abordage::crew1)
        .Field("crew2", &Ship_UI_Abordage::crew2)
        .Field("cannon1", &Ship_UI_Abordage::cannon1)
        .Field("cannon2", &Ship_UI_Abordage::cannon2)
        .Field("cargo1", &Ship_UI_Abordage::cargo1)
        .Field("cargo2", &Ship_UI_Abordage::cargo2)
        .Field("takeAllButton", &Ship_UI_Abordage::takeAllButton)
        .Field("captureShipButton", &Ship_UI_Abordage::captureShipButton)
        .Field("noCaptureShipButton", &Ship_UI_Abordage::noCaptureShipButton)
        .Field("floatingCargoButton", &Ship_UI_Abordage::floatingCargoButton)
        .Field("arrowDown", &Ship_UI_Abordage::arrowDown)
        .Field("arrowUp", &Ship_UI_Abordage::arrowUp)
        .Field("mainScreen", &Ship_UI_Abordage::mainScreen)
        .Field("abordageScreen", &Ship_UI_Abordage::abordageScreen)
        .Field("abordageNoCaptureInfo", &Ship_UI_Abordage::abordageNoCaptureInfo)
        .Field("helper", &Ship_UI_Abordage::helper)
        .Field("bkg1", &Ship_UI_Abordage::bkg1)
        .Field("bkg2", &Ship_UI_Abordage::bkg2)
        .Field("matCargo", &Ship_UI_Abordage::matCargo)
        .Field("matShip", &Ship_UI_Abordage::matShip)
        .Field("matEnemy", &Ship_UI_Abordage::matEnemy)
        .Field("captainWindow", &Ship_UI_Abordage::captainWindow)
        .Field("captainText", &Ship_UI_Abordage::captainText)
        .Message("Abordage", &Ship_UI_Abordage::Abordage)
        .Message("AbordageTakeAll", &Ship_UI_Abordage::AbordageTakeAll)
        .Message("AbordageCaptureShip", &Ship_UI_Abordage::AbordageCaptureShip)
        .Message("AbordageMoveCrew1", &Ship_UI_Abordage::AbordageMoveCrew1)
        .Message("AbordageMoveCrew2", &Ship_UI_Abordage::AbordageMoveCrew2)
        .Message("AbordageMoveCannon1", &Ship_UI_Abordage::AbordageMoveCannon1)
        .Message("AbordageMoveCannon2", &Ship_UI_Abordage::AbordageMoveCannon2)
        .Message("PutCargo", &Ship_UI_Abordage::PutCargo)
        .Message("GetCargo", &Ship_UI_Abordage::GetCargo)
        .Message("EndAbordage", &Ship_UI_Abordage::EndAbordage)
        .Message("CargoHelperEnd", &Ship_UI_Abordage::CargoHelperEnd);
}
REGISTER_COMPONENT(Ship_UI_Abordage, Component)
REGISTER_TEST_RESET(Ship_UI_Abordage)

void Ship_UI_Abordage::ResetForTests() {
    instance = nullptr;
    abordage = false;
}

// In a multiplayer game the component removes itself without touching instance. Otherwise it
// becomes the instance and puts its first search off by firstSearchDelay.
void Ship_UI_Abordage::Awake() {
    if (MultiplayerGame::instance) {
        Object::Destroy(this);
        return;
    }
    instance = this;
    time = Time::time() + firstSearchDelay;
}

void Ship_UI_Abordage::OnDestroy() {
    // An object that never became the instance, or was replaced by a newer one, must not clear the
    // pointer of the one in use.
    if (instance.get() == this) instance = nullptr;
}

bool Ship_UI_Abordage::IsScreenShown() const { return abordageScreen && abordageScreen->activeSelf(); }

// A null ship gives false even when there is no current neighbour, so two empty pointers do not
// count as a match.
bool Ship_UI_Abordage::IsAShip(const Ship* ship) const { return ship && aShip.get() == ship; }

// Floating cargo is handled as a ship whose type is a cargo type, so it has a manifest and a hold
// like any other. A true result also means that aShip and its manifest exist, which EndAbordageNow
// relies on.
bool Ship_UI_Abordage::IsFloatingCargo() const {
    return aShip && aShip->manifest && ShipData::IsCargo(aShip->manifest->typeID);
}

bool Ship_UI_Abordage::IsOwnParty() const { return aShip && aShip->party == playerParty; }

void Ship_UI_Abordage::Update() {
    if (!IsScreenShown()) {
        // The flag follows the screen, so it drops even when something other than EndAbordageNow
        // hid the screen.
        abordage = false;
    } else {
        Ship* a = aShip.get();
        Ship* m = myShip.get();
        // Either ship can sink or vanish while the screen is open. This closes at once through
        // EndAbordageNow, since EndAbordage can refuse.
        if (!a || !m || !a->IsAlive() || !m->IsAlive()) EndAbordageNow();
        // Returning here keeps Search from replacing aShip in the middle of an exchange.
        return;
    }
    if (Time::time() < time) return;
    time = Time::time() + searchInterval;
    Search();
}

// Hides the button and the ring first and shows them again only if this pass finds a reason, so
// each early return leaves both hidden.
void Ship_UI_Abordage::Search() {
    Show(floatingCargoButton.get(), false);
    if (circle) circle->gameObject()->SetActive(false);
    if (Player::IsInTown()) return;
    Ship* s = ShipControl::GetShip();
    if (!s || !s->IsAlive()) return;
    aShip = ShipsManager::FindShipToBoard(s);
    Ship* a = aShip.get();
    if (!a) return;
    // The longer of the two ships sets the reach. With lengths 50 and 30, r is 1.2 * 50 = 60, and
    // the ring's scale becomes 60 / 30 = 2.
    const float r = ringRadiusPerLength * std::max(s->sizeV.z, a->sizeV.z);
    if (circle) {
        // The ring is only a helper the player can switch off; the button below does not depend on
        // it.
        circle->gameObject()->SetActive(MUI_data::Get(eCheck::showHelpers));
        circle->SetPosition(a->transform()->position());
        circle->SetLocalScale(Vector3(r * ringScalePerRadius, 1, r * ringScalePerRadius));
    }
    // The ring shows for whatever neighbour was found, but the button needs the ship to be inside
    // the radius and slow as well. At r = 60, a distance of 55 and a speed of 2 offer boarding; a
    // speed of 3 does not.
    const float d = (a->transform()->position() - s->transform()->position()).magnitude();
    if (d < r && s->currentSpeed < boardingSpeed) Show(floatingCargoButton.get(), true);
}

// ---- Boarding ------------------------------------------------------------------------------

void Ship_UI_Abordage::Abordage() {
    // The active ship is taken once, here, and the later steps work with this one.
    myShip = ShipControl::GetShip();
    Ship* a = aShip.get();
    Ship* m = myShip.get();
    if (!a || !m || !a->manifest || !m->manifest) return;
    m->Stop();
    // A slave ship is freed without opening the screen: both crews are restored, the mark is
    // cleared so that this happens once, and the ship joins the player if it was not already his.
    if (a->IsSlaveShip()) {
        a->RepairCrew(slaveShipCrew);
        m->RepairCrew(slaveShipCrew);
        Mission_UI::MessageBox("tAbordageSlaveShip", eCaptain::Bosun);
        a->SetSlaveShip(false);
        if (a->party != playerParty) {
            Capture(a->manifest);
            if (ShipControl::instance) ShipControl::instance->UpdateShips();
        }
        return;
    }
    Show(abordageScreen.get(), true);
    Show(mainScreen.get(), false);
    // Runs once myShip is known, as the captain who finds the gold must be aboard it.
    FindHiddenGold();
    Show(floatingCargoButton.get(), false);
    ShowGrids();
    const bool floating = IsFloatingCargo();
    // Floating cargo is tested first, so it gets the pickup title whatever its party is.
    Print(title.get(), Trl::Get(floating                   ? "tPickupCargo"
                                : a->party == m->party ? "tExchangeCargo"
                                                       : "tBoarding"));
    abordage = true;
    // Cargo and the player's own ships can't be captured, so they show neither button. For the
    // rest, exactly one of the two appears, depending on the crew.
    const bool capturable = !floating && !IsOwnParty();
    const bool can = CanCaptureShip();
    Show(captureShipButton.get(), capturable && can);
    Show(noCaptureShipButton.get(), capturable && !can);
    // Offered only when the whole load fits: a weight of 120 against 150 free shows the button,
    // 160 against 150 leaves the player to pick goods one by one.
    const bool takeAll = floating && a->manifest->hold && m->manifest->hold &&
                         a->manifest->hold->GetTotalWeight() <= m->manifest->hold->GetFreeSpace();
    Show(takeAllButton.get(), takeAll);
    if (takeAll) {
        Show(captureShipButton.get(), false);
        Show(noCaptureShipButton.get(), false);
    }
    // Hides the parent object of the other side's weight text, and with it everything else under
    // that parent.
    if (weight2 && weight2->transform()->parent()) weight2->transform()->parent()->gameObject()->SetActive(!floating);
    PrintTexts();
    FindTreasureMap();
}

// Pays out gold hidden on the other side if the right captain is aboard: Brasken for ships other
// than ghost ships, Varnholt for floating cargo. Without him the gold stays where it is, and a
// later boarding can still find it. Abordage must have checked both ships before calling this.
void Ship_UI_Abordage::FindHiddenGold() {
    Ship* a = aShip.get();
    Ship* m = myShip.get();
    const char* key = nullptr;
    const bool floating = IsFloatingCargo();
    if (!floating && !a->isGhostShip && a->hiddenGold > 0 && m->HaveCaptain(ToInt(eCaptain::Brasken)))
        key = "tBraskHiddenGold";
    else if (floating && a->hiddenGold > 0 && m->HaveCaptain(ToInt(eCaptain::Varnholt)))
        key = "tVarnholtHiddenGold";
    if (!key) {
        Show(captainWindow.get(), false);
        return;
    }
    Show(captainWindow.get(), true);
    if (captainText) {
        captainText->transform()->SetLocalScale(Vector3(1, 1, 1));
        captainText->SetText(Trl::GetFormat(key, std::to_string(a->hiddenGold)));
        captainText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
        captainText->gameObject()->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    }
    Player::AddGold(a->hiddenGold);
    // Cleared after the text and the payment have used the amount, so boarding again pays nothing
    // more.
    a->hiddenGold = 0;
}

// Looks for a treasure map on a ship that was a pirate before it raised the white flag, and only
// if the active ship could capture it.
void Ship_UI_Abordage::FindTreasureMap() {
    Ship* a = aShip.get();
    if (!CanCaptureShip() || !IsWhiteFlag(a->party) || !Party::IsPirate(a->partyBeforeWhiteFlag) ||
        a->DidCheckedFindTreasureMapInCapturedShip())
        return;
    // Marked before the result is known, so each ship is tried once whether or not it yields a
    // map.
    a->SetCheckedFindTreasureMapInCapturedShip();
    if (Player::FoundNextTreasureMap_FromCapturedPirateShip())
        Mission_UI::MessageBoxNoTranslate(Trl::Get("tFoundTreasureMapInPirateShip"), false, nullptr);
}

// Tells whether the active ship can spare the hands the other one lacks. With 60 crew and a
// minimum of 20 it can spare 40; a ship with 10 of its minimum 40 lacks 30, so capture is
// possible. Cargo and own ships always give false.
bool Ship_UI_Abordage::CanCaptureShip() const {
    const Ship* a = aShip.get();
    const Ship* m = myShip.get();
    if (!a || !m || !a->manifest || !m->manifest || IsFloatingCargo() || IsOwnParty()) return false;
    return Crew(*m->manifest) - MinCrew(*m->manifest) >= MinCrew(*a->manifest) - Crew(*a->manifest);
}

void Ship_UI_Abordage::AbordageCaptureShip() {
    Ship* a = aShip.get();
    Ship* m = myShip.get();
    if (!a || !m || !a->manifest || !m->manifest) return;
    // A ship that already has its minimum crew needs nobody, hence the floor of 0. With 10 aboard
    // and a minimum of 40, 30 are sent, just enough for MoveCrew to hand the ship over.
    const int needed = std::max(0, MinCrew(*a->manifest) - Crew(*a->manifest));
    if (Crew(*m->manifest) - MinCrew(*m->manifest) >= needed) MoveCrew(m->manifest, a->manifest, needed);
    Show(captureShipButton.get(), false);
    Show(noCaptureShipButton.get(), false);
    PrintTexts();
}

// Moves crew and settles who owns each ship afterwards. Returns false, moving nobody, when the
// giver is empty, the receiver is full or the move would strand the player. The caller must keep
// amount within the giver's crew and the receiver's room, as it is applied unchecked.
bool Ship_UI_Abordage::MoveCrew(const std::shared_ptr<Manifest>& m1, const std::shared_ptr<Manifest>& m2,
                                int amount) {
    if (!m1 || !m2 || Crew(*m1) <= 0 || Crew(*m2) >= FullCrew(*m2)) return false;
    Tutorial::Solve(eTutorialStep::crewExchange);
    // Neither ship could sail afterwards, and no other ship of the player is here.
    if (Crew(*m1) - amount < MinCrew(*m1) && Crew(*m2) + amount < MinCrew(*m2) && Player::GetNumberOfShipsNear() < 2) {
        // Example: 25 and 5 crew, both minimums 20, and 10 moved would leave 15 and 15. Neither
        // could sail, so with fewer than two player ships near the move is refused and the notice
        // shown.
        Show(abordageNoCaptureInfo.get(), true);
        return false;
    }
    m1->SetCrew(Crew(*m1) - amount);
    m2->SetCrew(Crew(*m2) + amount);
    Ship* s2 = m2->ship.get();
    // Only the minimum crew counts for a capture, whether the hands came in one move or several.
    // It comes before the giver is dropped, so a player who changes ships owns the new one before
    // losing the old.
    if (s2 && s2->party != playerParty && Crew(*m2) >= MinCrew(*m2)) Capture(m2);
    Ship* s1 = m1->ship.get();
    // The giver left below its minimum stops being a player ship and stays in place. Moving 30 of
    // 40 crew off a ship with a minimum of 20 leaves 10, so it is given up.
    if (s1 && s1->party == playerParty && Crew(*m1) < MinCrew(*m1)) {
        s1->RemovePlayerShip();
        s1->partyBeforeWhiteFlag = playerParty;
        s1->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::stay),
                                      SendMessageOptions::DontRequireReceiver);
    }
    if (ShipControl::instance) ShipControl::instance->UpdateShips();
    PrintTexts();
    return true;
}

// Turns a ship over to the player: party, flag, place on the map, fleet and behaviour. It doesn't
// check the crew; that is up to the caller. A manifest whose ship is gone is left unchanged.
void Ship_UI_Abordage::Capture(const std::shared_ptr<Manifest>& m) {
    Ship* s = m->ship.get();
    if (!s) return;
    m->area = Player::area;
    s->SetParty(playerParty);
    const Ship* mine = myShip.get();
    if (mine && mine->manifest) m->flag = mine->manifest->flag;
    m->townProtection = false;
    m->MoveTo(Player::mapPos);
    if (Fleet* f = s->GetFleet()) {
        // The fleet gives up a ship by its type, and the ship's own link to the fleet is cleared
        // to match.
        f->RemoveShip(m->typeID);
        s->SetFleet(nullptr);
    }
    s->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::follow), SendMessageOptions::DontRequireReceiver);
    s->Stop();
    // The player's list may already hold this manifest, for instance from an earlier ownership; it
    // must not be added twice.
    if (Player::FindManifestIndex(m.get()) < 0) Player::AddManifest(m);
    Log::Info("Ship_UI_Abordage: captured ship " + std::to_string(m->uid) + " of type " + std::to_string(m->typeID));
}

// ---- Pickers -------------------------------------------------------------------------------

void Ship_UI_Abordage::SetDirection(bool down) {
    Ship* a = aShip.get();
    Ship* m = myShip.get();
    from = down ? m->manifest : a->manifest;
    to = down ? a->manifest : m->manifest;
    Show(arrowDown.get(), down);
    Show(arrowUp.get(), !down);
}

void Ship_UI_Abordage::OpenCrewPicker(bool down) {
    if (!aShip || !myShip || !aShip->manifest || !myShip->manifest) return;
    // Nobody can be sent onto floating cargo, but the other direction is not barred here.
    if (down && IsFloatingCargo()) return;
    SetDirection(down);
    cargoType = pickCrew;
    // The picker gets one less than the number that can move. With 40 crew on the giver and 30 of
    // 50 on the receiver, min(40, 20) - 1 = 19.
    const int max = std::min(Crew(*from), FullCrew(*to) - Crew(*to)) - 1;
    if (helper) helper->StartHelper(max, 0, Trl::Get("tCrew"), Materials::Load("cargo/crew"), gameObject());
}

// Cannons come off the giver's mounts but go into the receiver's hold as goods, so the limit is
// the smaller of the guns mounted and the hold's room for cannons. With 12 guns and room for 8,
// the picker gets 7.
void Ship_UI_Abordage::OpenCannonPicker(bool down) {
    if (!aShip || !myShip || !aShip->manifest || !myShip->manifest) return;
    if (down && (IsFloatingCargo() || myShip->CannotRemoveCannons())) return;
    if (!down && aShip->CannotRemoveCannons()) return;
    SetDirection(down);
    cargoType = pickCannons;
    const Ship* giver = from->ship.get();
    const int guns = giver ? giver->GetGunsTotalCount() : 0;
    const int room = to->hold ? to->hold->GetFreeSpaceFor(ToInt(eCargo::cannon)) : 0;
    const int max = std::min(guns, room) - 1;
    if (helper)
        helper->StartHelper(max, Cargo::GetWeight(ToInt(eCargo::cannon), 1), Trl::Get("tCannon"),
                            Materials::Load("cargo/cannon"), gameObject());
}

void Ship_UI_Abordage::OpenGoodPicker(int type, bool down) {
    if (!aShip || !myShip || !aShip->manifest || !myShip->manifest) return;
    SetDirection(down);
    cargoType = type;
    if (!from->hold || !to->hold) return;
    // Room is counted in pieces of this good, so anything below 1 means not even one fits, and the
    // player gets the notice instead of a picker.
    const int fits = to->hold->GetFreeSpaceFor(type);
    if (fits < 1) {
        Show(noSpaceWondow.get(), true);
        return;
    }
    const int max = std::min(fits, from->hold->GetCount(type)) - 1;
    if (helper) helper->StartHelper(max, Cargo::GetWeight(type, 1), Cargo::GetName(type), Cargo::GetIcon(type), gameObject());
}

void Ship_UI_Abordage::AbordageMoveCrew1() { OpenCrewPicker(true); }
void Ship_UI_Abordage::AbordageMoveCrew2() { OpenCrewPicker(false); }
void Ship_UI_Abordage::AbordageMoveCannon1() { OpenCannonPicker(true); }
void Ship_UI_Abordage::AbordageMoveCannon2() { OpenCannonPicker(false); }
void Ship_UI_Abordage::PutCargo(int type) { OpenGoodPicker(type, true); }
void Ship_UI_Abordage::GetCargo(int type) { OpenGoodPicker(type, false); }

// Finishes the transfer the last picker prepared. Stock and room are checked again or bounded
// here, so the amount is a request and less may move.
void Ship_UI_Abordage::CargoHelperEnd(int amount) {
    if (!from || !to || amount <= 0) return;
    if (cargoType == pickCannons) {
        Ship* giver = from->ship.get();
        // One cannon at a time, with guns and room tested before each. Asking for 5 with room for
        // 3 unmounts 3, and the other 2 stay on the ship.
        for (int i = 0; i < amount && giver && to->hold; ++i) {
            // A cannon that finds no room in the hold stays mounted.
            if (giver->GetGunsTotalCount() <= 0 || to->hold->GetFreeSpaceFor(ToInt(eCargo::cannon)) < 1) break;
            giver->RemoveOneCannon();
            to->hold->Add(ToInt(eCargo::cannon), 1);
            PrintTexts();
            RedrawGrids();
        }
        return;
    }
    if (cargoType == pickCrew) {
        // The crew's room on the receiving ship bounds the move.
        MoveCrew(from, to, std::min({amount, Crew(*from), FullCrew(*to) - Crew(*to)}));
        return;
    }
    if (!from->hold || !to->hold) return;
    // What does not fit into the receiving hold stays where it was.
    const int moved = CargoHold::Move(*from->hold, *to->hold, cargoType, amount);
    Log::Info("Ship_UI_Abordage: moved " + std::to_string(moved) + " of good " + std::to_string(cargoType) +
              " from ship " + std::to_string(from->uid) + " to ship " + std::to_string(to->uid));
    // Goods have left one hold and entered the other, so both grids and both weight texts need
    // redrawing.
    RedrawGrids();
    PrintTexts();
}

// Empties the other hold into the active ship's, good by good. Add returns what did not fit, and
// that becomes the other hold's new count: if 30 of 50 fit, 20 stay behind.
void Ship_UI_Abordage::AbordageTakeAll() {
    Ship* a = aShip.get();
    Ship* m = myShip.get();
    if (!a || !m || !a->manifest || !m->manifest || !a->manifest->hold || !m->manifest->hold) return;
    CargoHold& other = *a->manifest->hold;
    for (int g = 0; g < goodsCount; ++g) {
        const int n = other.GetCount(g);
        if (n <= 0) continue;
        // A good that does not fit whole keeps its rest in the floating cargo.
        other.SetHold(g, m->manifest->hold->Add(g, n));
    }
    RedrawGrids();
    Show(takeAllButton.get(), false);
    PrintTexts();
}

// ---- Closing -------------------------------------------------------------------------------

void Ship_UI_Abordage::EndAbordage() {
    // The player's own way out is barred while he has no ship near, so he can't leave the screen
    // without one to sail.
    if (Player::GetNumberOfShipsNear() >= 1) EndAbordageNow();
}

// Closes without conditions. It must cope with either ship being gone, so it reaches the grids
// through the holds kept by ShowGrids, not through the ships.
void Ship_UI_Abordage::EndAbordageNow() {
    ShipControl::UpdateUI();
    Show(floatingCargoButton.get(), false);
    Show(abordageScreen.get(), false);
    Show(mainScreen.get(), true);
    if (myShipHold) myShipHold->Hide();
    if (aShipHold) aShipHold->Hide();
    myShipHold.reset();
    aShipHold.reset();
    if (helper) helper->gameObject()->SetActive(false);
    Ship* a = aShip.get();
    // Floating cargo picked empty has no further use and leaves the sea. Anything left in it keeps
    // it afloat for another visit.
    if (a && IsFloatingCargo() && a->manifest->hold && a->manifest->hold->GetTotalWeight() == 0) a->Remove();
    abordage = false;
}

// ---- Drawing -------------------------------------------------------------------------------

void Ship_UI_Abordage::ShowGrids() {
    Ship* a = aShip.get();
    Ship* m = myShip.get();
    myShipHold = m->manifest->hold;
    aShipHold = a->manifest->hold;
    if (myShipHold && cargo1) {
        const Vector3 p = cargo1->position();
        myShipHold->Show(p.x, p.y, p.z, gameObject(), "PutCargo", false, cargo1->parent() ? cargo1->parent()->gameObject() : nullptr);
    }
    if (aShipHold && cargo2) {
        const Vector3 p = cargo2->position();
        aShipHold->Show(p.x, p.y, p.z, gameObject(), "GetCargo", false, cargo2->parent() ? cargo2->parent()->gameObject() : nullptr);
    }
}

void Ship_UI_Abordage::RedrawGrids() {
    if (myShipHold) myShipHold->ResetButtons();
    if (aShipHold) aShipHold->ResetButtons();
}

void Ship_UI_Abordage::PrintTexts() {
    PrintSide(myShip.get(), name1.get(), weight1.get(), crew1.get(), cannon1.get(), bkg1.get(), false);
    PrintSide(aShip.get(), name2.get(), weight2.get(), crew2.get(), cannon2.get(), bkg2.get(), IsFloatingCargo());
}

void Ship_UI_Abordage::PrintSide(const Ship* ship, TextMesh* name, TextMesh* weight, TextMesh* crew, TextMesh* cannon,
                                 Renderer* bkg, bool floating) {
    if (!ship || !ship->manifest) return;
    const Manifest& m = *ship->manifest;
    // Cargo has no ship name or owner, so it takes a fixed label and its own background; the
    // weight, crew and cannon texts below are handled as for a ship.
    if (floating) {
        Print(name, Trl::Get("tCargoFloating"));
        if (bkg && matCargo) bkg->SetSharedMaterial(matCargo);
    } else {
        const bool own = ship->party == playerParty;
        Print(name, Trl::Get(own ? "tYourShip" : "tOtherShip") + ": " + m.myName);
        // A material left unset keeps the background's present look.
        if (bkg && (own ? matShip : matEnemy)) bkg->SetSharedMaterial(own ? matShip : matEnemy);
    }
    if (m.hold) Print(weight, std::to_string(m.hold->GetTotalWeight()) + "/" + std::to_string(m.hold->GetSize()));
    if (crew) {
        crew->gameObject()->SetActive(m.crew > 0);
        // Below the minimum the second number is the crew needed to sail, otherwise the full crew.
        // With a minimum of 20 and a full crew of 80, 15 aboard reads "15/20" and 20 aboard reads
        // "20/80".
        Print(crew, std::to_string(m.crew) + "/" + std::to_string(m.crew < MinCrew(m) ? MinCrew(m) : FullCrew(m)));
    }
    if (cannon) {
        const int guns = ship->GetGunsTotalCount();
        cannon->gameObject()->SetActive(guns > 0);
        Print(cannon, std::to_string(guns));
    }
}
