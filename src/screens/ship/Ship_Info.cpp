/*
 * Prints a ship record's figures as text and runs the panel of the active ship with those texts.
 * OnEnable takes the active ship, prints it at once and starts two coroutines that add the cargo
 * view and the captain buttons a frame later. Update prints again when the active ship changes or
 * the reprint time is up. NextManifest and PrevManifest select another spawned ship of the base
 * and run OnDisable and OnEnable again. The stored ship is shared by the printing, the buttons and
 * the ship conditions, and it may be empty, so they test it before use.
 */
#include "screens/ScreenWidgets.h"
#include "screens/ship/Ship_Info.h"

#include <cmath>

#include "frame/Trl.h"
#include "online/Window_GiftGiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captain.h"
#include "state/Captains.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eAI.h"
#include "ui/GameConditionResult.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
// Measured in button widths: 1.1 leaves a tenth of a width free between two neighbours.
constexpr float captainButtonGap = 1.1f;
constexpr float reprintSeconds = 1;
constexpr int stayIndicator = 0, escapeIndicator = 1, attackIndicator = 2, followIndicator = 3,
              noCrewIndicator = 4;

std::string N(int v) { return std::to_string(v); }

constexpr auto& Write = ScreenWidgets::Print;
using ScreenWidgets::Show;

// The nominal speed of the spawned ship, else the type's.
Vector3 Speeds(const Manifest& m) {
    if (m.ship) return m.ship->GetNominalSpeed();
    return ShipData::GetSpeed(m.typeID);
}
}  // namespace

// ---- Stat texts ----

std::string Ship_Info::SailTextNum(const Manifest& m) {
    // A ship without sails gets dashes, which sets it apart from one whose sails are down to 0.
    if (!m.HaveSails()) return "---";
    return N(m.GetSail()) + " + " + N(m.GetSailBack());
}

std::string Ship_Info::HullTextNum(const Manifest& m) { return N(m.GetHullLeft()) + " + " + N(m.GetHull()); }

std::string Ship_Info::CrewTextNum(const Manifest& m) {
    const int full = ShipData::GetCrew(m);
    // A full crew prints as one number. With 80 of 100 aboard the text is "80 / 100".
    return m.crew == full ? N(m.crew) : N(m.crew) + " / " + N(full);
}

// Compares the guns aboard with the full set for the batteries this ship has. Take a type with 20
// guns and a battery that adds 4: 22 aboard prints "22 / 24", and all 24 print "20 + 4". Without
// an added battery a full set prints "20".
std::string Ship_Info::GunsTextNum(const Manifest& m) {
    const int total = m.GetTotalGunsCount();
    const ShipDataElement* type = ShipData::GetOrNull(m.typeID);
    // An unknown type has no full set to compare with, so the bare count is printed.
    if (!type) return N(total);
    const int full = type->GetTotalGunsCount(m.HasBattery(2), m.HasBattery(3));
    if (total != full) return N(total) + " / " + N(full);
    const int base = type->GetTotalGunsCount(false, false);
    const int extra = total - base;
    // The sum is written out only when both parts are non-zero, so a type with no guns of its own
    // prints just the total.
    return extra != 0 && base != 0 ? N(base) + " + " + N(extra) : N(total);
}

std::string Ship_Info::CargoTextNum(const Manifest& m, bool addcurr) {
    // A record without a hold counts as size 0 and load 0, which prints "0" or "0 / 0".
    const int size = m.hold ? m.hold->GetSize() : 0;
    if (!addcurr) return N(size);
    return N(m.hold ? m.hold->GetTotalWeight() : 0) + " / " + N(size);
}

std::string Ship_Info::HullText(const Manifest& m) { return Trl::Get("tHull") + " " + HullTextNum(m); }
std::string Ship_Info::SailText(const Manifest& m) { return Trl::Get("tSail") + " " + SailTextNum(m); }
std::string Ship_Info::CrewText(const Manifest& m) { return Trl::Get("tCrew") + " " + CrewTextNum(m); }
std::string Ship_Info::GunsText(const Manifest& m) { return Trl::Get("tGunsE") + " " + GunsTextNum(m); }

std::string Ship_Info::MinCrewText(const Manifest& m) {
    return Trl::Get("tMinCrew") + " " + N(ShipData::GetMinCrew(m.typeID));
}

std::string Ship_Info::CargoText(const Manifest& m, bool addcurr) {
    return Trl::Get("tCargoE") + " " + CargoTextNum(m, addcurr);
}

// Works in whole tenths of a knot. 12.37 becomes 123.7 tenths: truncated that is 123 and prints
// "12.3", rounded it is 124 and prints "12.4". 12.0 gives 120, whose last digit is 0, so it prints
// "12".
std::string Ship_Info::SpeedNumber(float knots, bool round) {
    const float tenths = knots * 10;
    const int n = round ? Mathf::RoundToInt(tenths) : static_cast<int>(tenths);
    const std::string whole = N(n / 10);
    return n % 10 != 0 ? whole + "." + N(std::abs(n % 10)) : whole;
}

std::string Ship_Info::SpeedText(const Manifest& m, bool widespace) {
    // Both speeds are truncated in this text, while PrintSpeed rounds them, so the same ship can
    // read 0.1 kn lower here than on the panel.
    const Vector3 s = Speeds(m);
    return Trl::Get("tSpeed") + (widespace ? "   " : " ") + SpeedNumber(s.x, false) + " / " +
           SpeedNumber(s.y, false) + " kn";
}

// The counts come from the record m, but the speeds and the angle come from the type. They are the
// type's plain values, not those of a spawned ship, and are printed without cutting to one
// decimal.
Ship_Info::TypeValues Ship_Info::TypeValuesOf(const Manifest& m, const ShipDataElement& type, bool cargoWithLoad) {
    TypeValues v;
    v.sails = SailTextNum(m);
    v.hull = HullTextNum(m);
    v.cargo = CargoTextNum(m, cargoWithLoad);
    v.crew = CrewTextNum(m);
    v.cannons = GunsTextNum(m);
    v.speed = Invariant::Format(type.speed.x, "G") + " kn";
    v.sideSpeed = Invariant::Format(type.speed.y, "G");
    // The type holds half the angle: 45 prints "90°". A steam speed above 0 takes the place of the
    // angle.
    v.deadAngle = type.steamSpeed > 0 ? Invariant::Format(type.steamSpeed, "G") + " kn"
                                      : Invariant::Format(2 * type.deadAngle, "G") + "°";
    return v;
}

// ---- The panel ----

void Ship_Info::Describe(TypeBuilder<Ship_Info>& type) {
    // Messages reach the panel by these strings. ShowCargo hands "ShowOpis" to the hold as text,
    // so renaming that entry means changing it there too.
    type.Field("nextButton", &Ship_Info::nextButton)
        .Field("windowGiftGiver", &Ship_Info::windowGiftGiver)
        .Message("OnShowGiftGiverWindow", &Ship_Info::OnShowGiftGiverWindow)
        .Field("prevButton", &Ship_Info::prevButton)
        .Field("cargoAnchor", &Ship_Info::cargoAnchor)
        .Field("title", &Ship_Info::title)
        .Field("textCaptains", &Ship_Info::textCaptains)
        .Field("buttonNoCaptains", &Ship_Info::buttonNoCaptains)
        .Field("textType", &Ship_Info::textType)
        .Field("weight", &Ship_Info::weight)
        .Field("text", &Ship_Info::text)
        .Field("text2", &Ship_Info::text2)
        .Field("text3", &Ship_Info::text3)
        .Field("text3b", &Ship_Info::text3b)
        .Field("text4", &Ship_Info::text4)
        .Field("text4b", &Ship_Info::text4b)
        .Field("text5", &Ship_Info::text5)
        .Field("text5b", &Ship_Info::text5b)
        .Field("textOpis", &Ship_Info::textOpis)
        .Field("textHelpDeadAngle", &Ship_Info::textHelpDeadAngle)
        .Field("button", &Ship_Info::button)
        .Field("captainButtonPrefab", &Ship_Info::captainButtonPrefab)
        .Field("isPirateInfoButton", &Ship_Info::isPirateInfoButton)
        .Message("NextManifest", &Ship_Info::NextManifest)
        .Message("PrevManifest", &Ship_Info::PrevManifest)
        .Message("SetAIType", &Ship_Info::SetAIType)
        .Message("ShowOpis", &Ship_Info::ShowOpis)
        .Message("UpdateCaptains1", &Ship_Info::UpdateCaptains1)
        .Message("GameCondition_CanShowSwitchToCargoExchange", &Ship_Info::GameCondition_CanShowSwitchToCargoExchange)
        .Message("GameCondition_IsCustomizeNotAvailableForShip",
                 &Ship_Info::GameCondition_IsCustomizeNotAvailableForShip)
        .Message("GameCondition_IsCustomizeAvailableForShip", &Ship_Info::GameCondition_IsCustomizeAvailableForShip)
        .Message("GameCondition_IsCustomizeGrayVisible", &Ship_Info::GameCondition_IsCustomizeGrayVisible)
        .Message("GameCondition_IsUpgradesNotAvailableForShip",
                 &Ship_Info::GameCondition_IsUpgradesNotAvailableForShip)
        .Message("GameCondition_IsUpgradesAvailableForShip", &Ship_Info::GameCondition_IsUpgradesAvailableForShip)
        .Message("GameCondition_IsUpgradesGrayVisible", &Ship_Info::GameCondition_IsUpgradesGrayVisible)
        .Message("GameCondition_IsRepairAvailableForShip", &Ship_Info::GameCondition_IsRepairAvailableForShip)
        .Message("GameCondition_IsRepairNotNecessary", &Ship_Info::GameCondition_IsRepairNotNecessary)
        .Message("GameCondition_IsRepairGrayVisible", &Ship_Info::GameCondition_IsRepairGrayVisible);
}
REGISTER_COMPONENT(Ship_Info, Component)
REGISTER_TEST_RESET(Ship_Info)

void Ship_Info::OnEnable() {
    instance = this;
    // The step buttons make sense only when there is another ship near to step to.
    const bool several = Player::GetNumberOfShipsNear() > 1;
    Show(nextButton.get(), several);
    Show(prevButton.get(), several);
    // The anchor serves as a position for ShowCargo, so its own mesh is switched off.
    if (cargoAnchor)
        if (auto* r = cargoAnchor->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    // Must come before UpdateButtons and PrintShip, which return at once when no ship is stored.
    ship = ShipControl::GetShip();
    if (textOpis) textOpis->gameObject()->SetActive(false);
    UpdateButtons();
    PrintShip();
    StartCoroutine(ShowCargo());
    StartCoroutine(ShowCaptains());
}

// Hides the hold of the ship that is active now, which need not be the stored one. Step therefore
// hides the old ship's hold itself before it selects another.
void Ship_Info::OnDisable() {
    if (Ship* active = ShipControl::GetShip(); active && active->manifest && active->manifest->hold)
        active->manifest->hold->Hide();
}

void Ship_Info::Update() {
    Ship* active = ShipControl::GetShip();
    // A change of the active ship is printed in the same frame, without waiting for the reprint
    // time.
    if (active != ship.get()) {
        ship = active;
        PrintShip();
    } else if (Time::time() > static_cast<float>(time) + reprintSeconds) {
        PrintShip();
    }
}

// Shows one indicator at most: the standing order of a ship with enough sailing crew, or the
// no-crew sign. An order without an indicator leaves them all hidden.
void Ship_Info::UpdateButtons() {
    if (!ship || !ship->manifest) return;
    Manifest& m = *ship->manifest;
    const bool crewed = m.HasSailCrew();
    const auto indicator = [&](int i, bool shown) {
        // The button list is filled from outside the code, so an index past its end is passed
        // over.
        if (static_cast<size_t>(i) < button.size()) Show(button[static_cast<size_t>(i)].get(), shown);
    };
    indicator(stayIndicator, crewed && m.aiType == eAI::stay);
    indicator(escapeIndicator, crewed && m.aiType == eAI::escape);
    indicator(attackIndicator, crewed && m.aiType == eAI::attack);
    indicator(followIndicator, crewed && m.aiType == eAI::follow);
    indicator(noCrewIndicator, !crewed);
    if (!crewed) m.CheckCrew();
    Show(isPirateInfoButton.get(), m.isPirate);
}

void Ship_Info::SetAIType(int ai) {
    // The ship gets the order first; the indicators are then set from the record's aiType, so the
    // opposite sequence would show the old order.
    if (ship) ship->gameObject()->SendMessage("SetBehaviour", ai);
    UpdateButtons();
}

// Without a ship or record the texts keep what they last showed.
void Ship_Info::PrintShip() {
    if (!ship || !ship->manifest) return;
    const Manifest& m = *ship->manifest;
    time = static_cast<int>(Time::time());
    Write(title.get(), m.myName);
    Write(textType.get(), ShipData::GetTypeName(m.typeID));
    // The hold is printed as load and size, such as "40 / 120".
    Write(weight.get(), CargoTextNum(m, true));
    Write(text.get(), SailTextNum(m) + "\n" + HullTextNum(m));
    Write(text2.get(), CrewTextNum(m) + "\n" + GunsTextNum(m));
    PrintSpeed(m);
}

// Writes each value to two texts, a plain one and its "b" partner, so both must be kept in step.
// The first speed goes to text5, the second to text4, and the steam speed or dead angle to text3.
void Ship_Info::PrintSpeed(const Manifest& m) {
    const Vector3 s = Speeds(m);
    const std::string running = SpeedNumber(s.x, true) + " kn";
    const std::string reaching = SpeedNumber(s.y, true);
    Write(text5.get(), running);
    Write(text5b.get(), running);
    Write(text4.get(), reaching);
    Write(text4b.get(), reaching);
    const ShipDataElement* type = ShipData::GetOrNull(m.typeID);
    const bool steam = type && type->steamSpeed > 0;
    std::string third;
    if (steam) third = Invariant::Format(type->steamSpeed, "G") + " kn";
    else if (type) third = " " + N(Mathf::RoundToInt(type->GetDeadAngle(&m, 1) * 2)) + "°";
    Write(text3.get(), third);
    Write(text3b.get(), third);
    if (TextMesh* help = textHelpDeadAngle.get()) {
        Transform* parent = help->transform()->parent();
        // The help's parent is switched on just while the text is written and then put back, so a
        // closed help stays closed and an open one stays open.
        const bool wasShown = parent && parent->gameObject()->activeSelf();
        if (parent) parent->gameObject()->SetActive(true);
        Write(help, Trl::Get(steam ? "tStatInfoSteamSpeed" : "tStatInfoDeadAngle"));
        if (parent) parent->gameObject()->SetActive(wasShown);
    }
}

Routine Ship_Info::ShowCargo() {
    // The ship or the anchor can be gone by the next frame, so the checks come after the wait.
    co_await NextFrame{};
    if (!ship || !ship->manifest || !ship->manifest->hold || !cargoAnchor) co_return;
    const Vector3 p = cargoAnchor->position();
    // The hold reports back to this object by the message "ShowOpis", which fills the description
    // text.
    ship->manifest->hold->Show(p.x, p.y, p.z, gameObject(), "ShowOpis", false, cargoAnchor->gameObject());
}

// OnEnable hides the description, so it stays out of sight until a cargo is picked.
void Ship_Info::ShowOpis(int cargo) {
    if (!textOpis) return;
    textOpis->gameObject()->SetActive(true);
    Write(textOpis.get(), Cargo::GetDescription(cargo));
}

void Ship_Info::UpdateCaptains1() { StartCoroutine(ShowCaptains()); }

// Clears the old buttons at once, waits a frame, then makes one button per captain from the
// template. UpdateCaptains1 starts it again when the captains change.
Routine Ship_Info::ShowCaptains() {
    for (const Ref<GameObject>& b : captainButtons)
        if (b) GameObject::Destroy(b.get());
    // Emptied before the first wait, so the list does not hold destroyed buttons in the meantime.
    captainButtons.clear();
    if (!ship || !ship->manifest) co_return;
    co_await NextFrame{};
    // Tested a second time because the ship may have gone during the wait; the record is read only
    // after this.
    if (!ship || !ship->manifest) co_return;
    const Manifest& m = *ship->manifest;
    const int count = m.captains ? m.captains->GetCount() : 0;
    if (count == 0) {
        // A premium ship without captains shows neither the hint nor the no-captains button.
        const bool premium = ShipData::IsPremium(m, true);
        Write(textCaptains.get(), premium ? std::string() : Trl::Get("tNoCaptainInfo"));
        Show(buttonNoCaptains.get(), !premium);
        co_return;
    }
    Write(textCaptains.get(), "");
    Show(buttonNoCaptains.get(), false);
    GameObject* prefab = captainButtonPrefab.get();
    if (!prefab) co_return;
    // Copies take over the template's active state, so it is switched on for the loop and hidden
    // again after it.
    prefab->SetActive(true);
    // Taken when the template has no mesh to measure.
    float width = 1;
    if (auto* r = prefab->GetComponentInChildren<MeshRenderer>()) width = r->bounds().size().x;
    int k = 0;
    for (const auto& c : m.captains->GetCaptainsArray()) {
        if (!c) continue;
        // With a width of 2, the buttons stand 0, 2.2 and 4.4 to the right of the template.
        GameObject* copy = GameObject::Instantiate(*prefab, prefab->transform()->position() +
                                                               Vector3(static_cast<float>(k) * captainButtonGap * width, 0, 0),
                                                   Quaternion::identity, prefab->transform()->parent());
        // The copy hangs under the template's parent, so taking the same local scale gives it the
        // same size.
        copy->transform()->SetLocalScale(prefab->transform()->localScale());
        copy->SendMessage("MUI_SetParam", c->id, SendMessageOptions::DontRequireReceiver);
        if (auto* r = copy->GetComponentInChildren<MeshRenderer>()) r->SetSharedMaterial(c->GetPortrait());
        captainButtons.push_back(copy);
        // Counts buttons made, not entries read, so an empty entry leaves no gap in the row.
        ++k;
    }
    prefab->SetActive(false);
}

void Ship_Info::NextManifest() { Step(true); }
void Ship_Info::PrevManifest() { Step(false); }

// Walks the records of this base from the shown one to the nearest that is spawned, selects its
// ship and rebuilds the panel.
void Ship_Info::Step(bool next) {
    Ship* active = ShipControl::GetShip();
    if (!active || !ship || !ship->manifest) return;
    // Has to happen before SelectShip; afterwards OnDisable would find the new active ship and the
    // old hold would stay on view.
    if (active->manifest && active->manifest->hold) active->manifest->hold->Hide();
    const Manifest* from = ship->manifest.get();
    std::shared_ptr<Manifest> m;
    // Takes one step more than there are records, so the walk ends even if it never returns to
    // where it began.
    for (size_t guard = 0; guard <= (Player::manifest ? Player::manifest->size() : 0); ++guard) {
        m = next ? Player::GetNextManifestInThisBase(from, nullptr) : Player::GetPrevManifestInThisBase(from, nullptr);
        // Stops at no record, at a spawned ship or back at the start. Records without a ship are
        // stepped over, since they cannot be selected.
        if (!m || m->ship || m.get() == ship->manifest.get()) break;
        from = m.get();
    }
    if (m && m->ship) ShipControl::SelectShip(m->ship);
    // Runs even when no other ship was found; the panel is then rebuilt for the same ship.
    OnDisable();
    OnEnable();
}

// ---- Conditions ----

bool Ship_Info::CustomizeNotAvailable() const {
    // All three must be missing: changeable colour, sails and a galion. One of them is enough to
    // make the ship customizable.
    return ship && ship->manifest && !ship->canChangeColor && !ship->manifest->HaveSails() && !ship->haveGalion;
}

bool Ship_Info::UpgradesNotAvailable() const { return ship && ship->manifest && ship->manifest->nautilus; }

// Asks for a ship in the given state at a base with a shipyard. Without a ship, a base or a yard
// it is false for both states, so one answer is not the reverse of the other.
bool Ship_Info::RepairCondition(bool damaged) const {
    if (!ship || !ship->manifest || ship->manifest->IsShipDamaged() != damaged) return false;
    const Location* here = Map::GetLocation(Player::area);
    const bool base = Player::IsInPlayerTown() || (here && here->IsSideQuestsBase());
    return base && Player::GetShipyardManifestInThisBase() != nullptr;
}

void Ship_Info::GameCondition_CanShowSwitchToCargoExchange(GameConditionResult& r) {
    // Conditions of this form only ever set the result to true, and leave it as it came in
    // otherwise.
    if (Player::GetNumberOfManifestsInThisBaseForCargoExchange() > 1) r.result = true;
}
void Ship_Info::GameCondition_IsCustomizeNotAvailableForShip(GameConditionResult& r) {
    if (CustomizeNotAvailable()) r.result = true;
}
void Ship_Info::GameCondition_IsCustomizeAvailableForShip(GameConditionResult& r) {
    // Relies on r.result being false on entry, because the value the other condition leaves is
    // reversed.
    GameCondition_IsCustomizeNotAvailableForShip(r);
    r.result = !r.result;
}
void Ship_Info::GameCondition_IsCustomizeGrayVisible(GameConditionResult& r) {
    // In a town without a shipyard this holds for every ship; with one, only for a ship that can
    // be customized.
    if (Player::IsInTown() && (!Player::GetShipyardManifestInThisBase() || !CustomizeNotAvailable())) r.result = true;
}
void Ship_Info::GameCondition_IsUpgradesNotAvailableForShip(GameConditionResult& r) {
    if (UpgradesNotAvailable()) r.result = true;
}
void Ship_Info::GameCondition_IsUpgradesAvailableForShip(GameConditionResult& r) {
    GameCondition_IsUpgradesNotAvailableForShip(r);
    r.result = !r.result;
}
void Ship_Info::GameCondition_IsUpgradesGrayVisible(GameConditionResult& r) {
    // Upgrades count a yard only in the player's own town, which is narrower than the repair
    // conditions, where a side quest base will do as well.
    const bool ownYard = Player::IsInPlayerTown() && Player::GetShipyardManifestInThisBase();
    if (Player::IsInTown() && (!ownYard || !UpgradesNotAvailable())) r.result = true;
}
void Ship_Info::GameCondition_IsRepairAvailableForShip(GameConditionResult& r) {
    if (RepairCondition(true)) r.result = true;
}
void Ship_Info::GameCondition_IsRepairNotNecessary(GameConditionResult& r) {
    if (RepairCondition(false)) r.result = true;
}
void Ship_Info::GameCondition_IsRepairGrayVisible(GameConditionResult& r) {
    const Location* here = Map::GetLocation(Player::area);
    const bool base = Player::IsInPlayerTown() || (here && here->IsSideQuestsBase());
    const bool yard = base && Player::GetShipyardManifestInThisBase();
    // With a yard at hand, an undamaged ship turns this off and a damaged one leaves it on.
    // Without a yard it holds in any town.
    if (Player::IsInTown() && (!yard || !RepairCondition(false))) r.result = true;
}

void Ship_Info::OnShowGiftGiverWindow() {
    if (windowGiftGiver && ship) windowGiftGiver->SetGivingShip(ship->manifest);
}
