/*
 * Moves goods and crew between two records, m1 in the upper slot and m2 in the lower, through a
 * picker that asks for the amount. Clicking a good or a crew control fixes the direction, the
 * giver, the receiver and the largest amount, and then opens the picker. The slider or the number
 * pad sets moveAmount, and ProceedMove carries out the transfer from those stored values. Both
 * holds are drawn as grids at their anchors, and they must be hidden when a slot changes its
 * record or the screen closes.
 */
#include "screens/port/Ship_UI_CargoExchange.h"

#include <algorithm>
#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"
#include "ui/Window_HelperNumpad.h"

using ScreenWidgets::Print;
using ScreenWidgets::Show;

namespace {
// The picker's objects: the confirm control of each direction and the icon.
constexpr size_t confirmDown = 0, confirmUp = 1, pickerIcon = 2;

GameObject* At(const std::vector<Ref<GameObject>>& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }

// The crew limit of this particular record, used both as the second figure in the crew text and as
// the ceiling for transfers.
int FullCrew(const Manifest& m) { return ShipData::GetCrew(m); }
}  // namespace

void Ship_UI_CargoExchange::Describe(TypeBuilder<Ship_UI_CargoExchange>& type) {
    type.Field("noSpaceWondow", &Ship_UI_CargoExchange::noSpaceWondow)
        .Field("nextButton", &Ship_UI_CargoExchange::nextButton)
        .Field("name1", &Ship_UI_CargoExchange::name1)
        .Field("name2", &Ship_UI_CargoExchange::name2)
        .Field("weight1", &Ship_UI_CargoExchange::weight1)
        .Field("weight2", &Ship_UI_CargoExchange::weight2)
        .Field("crew1", &Ship_UI_CargoExchange::crew1)
        .Field("crew2", &Ship_UI_CargoExchange::crew2)
        .Field("cannon1", &Ship_UI_CargoExchange::cannon1)
        .Field("cannon2", &Ship_UI_CargoExchange::cannon2)
        .Field("cargo1", &Ship_UI_CargoExchange::cargo1)
        .Field("cargo2", &Ship_UI_CargoExchange::cargo2)
        .Field("selectWarehouse1", &Ship_UI_CargoExchange::selectWarehouse1)
        .Field("selectWarehouse2", &Ship_UI_CargoExchange::selectWarehouse2)
        .Field("helper", &Ship_UI_CargoExchange::helper)
        .Field("helperNumPad", &Ship_UI_CargoExchange::helperNumPad)
        .Field("sliderText", &Ship_UI_CargoExchange::sliderText)
        .Field("sliderWeightText", &Ship_UI_CargoExchange::sliderWeightText)
        .Field("button", &Ship_UI_CargoExchange::button)
        .Message("ManagePutCargo", &Ship_UI_CargoExchange::ManagePutCargo)
        .Message("ManageGetCargo", &Ship_UI_CargoExchange::ManageGetCargo)
        .Message("MoveCrew1", &Ship_UI_CargoExchange::MoveCrew1)
        .Message("MoveCrew2", &Ship_UI_CargoExchange::MoveCrew2)
        .Message("NextManifest", &Ship_UI_CargoExchange::NextManifest)
        .Message("PrevManifest", &Ship_UI_CargoExchange::PrevManifest)
        .Message("SelectWarehouse1", &Ship_UI_CargoExchange::SelectWarehouse1)
        .Message("SelectWarehouse2", &Ship_UI_CargoExchange::SelectWarehouse2)
        .Message("ShowHelperNumpad", &Ship_UI_CargoExchange::ShowHelperNumpad)
        .Message("ProceedMove", &Ship_UI_CargoExchange::ProceedMove);
}
REGISTER_COMPONENT(Ship_UI_CargoExchange, Component)

// ---- Opening and closing ----

void Ship_UI_CargoExchange::OnEnable() {
    // With two records or fewer, both are already on screen and there is nothing to step to.
    for (const Ref<GameObject>& go : nextButton) Show(go.get(), Player::GetNumberOfManifestsForShop() > 2);
    Show(helper.get(), false);
    ScreenWidgets::HideAnchorLooks({cargo1.get(), cargo2.get()});
    ScreenWidgets::BindPickerSlider(helper.get(), helperSlider, this);
    Open();
}

// Starts with the record of the active ship, or the first one in this base if there is none, and
// puts the next record in the second slot.
void Ship_UI_CargoExchange::Open() {
    m1 = nullptr;
    m2 = nullptr;
    Ship* active = ShipControl::GetShip();
    m1 = active && active->manifest ? active->manifest : Player::GetNextManifestInThisBase(nullptr, nullptr);
    // With no record in the base, both names are cleared and the rest is left undrawn. The other
    // methods check for a null m1 or m2 for this reason.
    if (!m1) {
        Print(name1.get(), "");
        Print(name2.get(), "");
        return;
    }
    m2 = Player::GetNextManifestInThisBase(m1.get(), nullptr);
    // A lone record fills both slots, so m2 is not null after a successful opening, but m1 == m2
    // is a valid state that DrawGrid, Step and MoveCrew each have to handle.
    if (!m2) m2 = m1;
    DrawGrid(1);
    DrawGrid(2);
    WriteName(1);
    WriteName(2);
    WriteCrewAndWarehouse();
    for (TextMesh* t : {cannon1.get(), cannon2.get()})
        if (t) t->gameObject()->SetActive(false);
    PrintSlider();
}

// Closing the screen with the picker still open would otherwise leave the camera locked, since
// OpenPicker turns its movement off.
void Ship_UI_CargoExchange::OnDisable() {
    CameraMovement::moveEnabled = true;
    if (m1 && m1->hold) m1->hold->Hide();
    if (m2 && m2->hold) m2->hold->Hide();
}

// ---- Texts and grids ----

void Ship_UI_CargoExchange::DrawGrid(int slot) {
    // The slot chooses the anchor and also the message given to the grid: goods in slot 1 report
    // to ManagePutCargo and move to m2, goods in slot 2 report to ManageGetCargo and move to m1.
    Manifest* m = slot == 1 ? m1.get() : m2.get();
    Transform* anchor = slot == 1 ? cargo1.get() : cargo2.get();
    if (!m || !m->hold || !anchor) return;
    // With one record in both slots the second grid stands for the same hold.
    if (slot == 2 && m2 == m1) return;
    const Vector3 p = anchor->position();
    m->hold->Show(p.x, p.y, p.z, gameObject(), slot == 1 ? "ManagePutCargo" : "ManageGetCargo", false,
                  anchor->gameObject());
}

void Ship_UI_CargoExchange::WriteName(int slot) {
    Manifest* m = slot == 1 ? m1.get() : m2.get();
    if (!m) return;
    Print(slot == 1 ? name1.get() : name2.get(), m->myName);
    // The weight text reads as load and capacity, such as 120/300.
    if (m->hold)
        Print(slot == 1 ? weight1.get() : weight2.get(),
              std::to_string(m->hold->GetTotalWeight()) + "/" + std::to_string(m->hold->GetSize()));
}

void Ship_UI_CargoExchange::WriteCrewAndWarehouse() {
    for (int slot : {1, 2}) {
        Manifest* m = slot == 1 ? m1.get() : m2.get();
        TextMesh* t = slot == 1 ? crew1.get() : crew2.get();
        if (!t) continue;
        // A warehouse has no crew, so its crew text is hidden rather than printed as zero.
        const bool ship = m && m->IsShip();
        t->gameObject()->SetActive(ship);
        if (ship) Print(t, std::to_string(m->crew) + "/" + std::to_string(FullCrew(*m)));
    }
    // The warehouse buttons need a ship in both slots. Once one slot holds the warehouse they
    // disappear, which keeps the buttons from putting it in the other slot as well.
    const bool warehouse = BothShips() && Player::IsInPlayerTown() && Player::GetWarehouseManifestInThisBase();
    Show(selectWarehouse1.get(), warehouse);
    Show(selectWarehouse2.get(), warehouse);
}

bool Ship_UI_CargoExchange::BothShips() const { return m1 && m2 && m1->IsShip() && m2->IsShip(); }

// ---- Stepping ----

void Ship_UI_CargoExchange::NextManifest(int i) { Step(i, true); }
void Ship_UI_CargoExchange::PrevManifest(int i) { Step(i, false); }

// The picker is closed first because from, to and maxCargoAmount were worked out for the records
// shown before the step.
void Ship_UI_CargoExchange::Step(int i, bool next) {
    ClosePicker();
    if (!m1) return;
    // This is a reference, so the assignment further down changes m1 or m2 itself.
    std::shared_ptr<Manifest>& slot = i == 1 ? m1 : m2;
    const Manifest* other = i == 1 ? m2.get() : m1.get();
    std::shared_ptr<Manifest> stepped = next ? Player::GetNextManifestInThisBase(slot.get(), other)
                                             : Player::GetPrevManifestInThisBase(slot.get(), other);
    // With no other record to go to, the slot keeps its record and its grid.
    if (stepped && stepped != slot) {
        // When both slots hold the same record, they share one grid, and hiding it here would take
        // it away from the slot that does not move.
        if (slot && slot->hold && slot != (i == 1 ? m2 : m1)) slot->hold->Hide();
        slot = stepped;
        DrawGrid(i == 1 ? 1 : 2);
        // Only the first slot moves the port's selection. Open begins with the selected ship, so
        // the next opening starts from the same record.
        if (i == 1 && slot->ship) ShipControl::SelectShip(slot->ship.get());
        WriteName(i == 1 ? 1 : 2);
    }
    WriteCrewAndWarehouse();
}

void Ship_UI_CargoExchange::SelectWarehouse1() { SelectWarehouse(1); }
void Ship_UI_CargoExchange::SelectWarehouse2() { SelectWarehouse(2); }

void Ship_UI_CargoExchange::SelectWarehouse(int slot) {
    std::shared_ptr<Manifest>& m = slot == 1 ? m1 : m2;
    if (!m) return;
    ClosePicker();
    std::shared_ptr<Manifest> warehouse = Player::GetWarehouseManifestInThisBase();
    // Choosing the warehouse when the slot already holds it changes nothing but the crew texts and
    // buttons.
    if (warehouse && warehouse != m) {
        if (m->hold) m->hold->Hide();
        m = warehouse;
        DrawGrid(slot);
        WriteName(slot);
    }
    WriteCrewAndWarehouse();
}

// ---- The picker ----

void Ship_UI_CargoExchange::ManagePutCargo(int type) { OpenGoodPicker(type, true); }
void Ship_UI_CargoExchange::ManageGetCargo(int type) { OpenGoodPicker(type, false); }

// The direction is seen from the first slot: down gives from m1 to m2, up gives from m2 to m1.
// ProceedMove later relies on the from and to stored here.
void Ship_UI_CargoExchange::OpenGoodPicker(int type, bool down) {
    if (!m1 || !m2 || !Cargo::IsGood(type)) return;
    moveDown = down;
    cargoType = type;
    from = down ? m1 : m2;
    to = down ? m2 : m1;
    if (!from->hold || !to->hold) return;
    const int fits = to->hold->GetFreeSpaceFor(type);
    // A receiver without room for even one unit opens the no-space window in place of the picker.
    if (fits < 1) {
        Show(noSpaceWondow.get(), true);
        return;
    }
    // Holds one less than the most that can move, and PrintSlider and the number pad add the one
    // back. With room for 30 and 12 aboard it is 11, so up to 12 can be chosen. With none aboard
    // it is -1, and OpenPicker then stays closed.
    maxCargoAmount = std::min(fits, from->hold->GetCount(type)) - 1;
    if (GameObject* icon = At(button, pickerIcon))
        if (auto* r = icon->GetComponent<Renderer>()) r->SetSharedMaterial(Cargo::GetIcon(type));
    OpenPicker();
}

void Ship_UI_CargoExchange::MoveCrew1() { OpenCrewPicker(true); }
void Ship_UI_CargoExchange::MoveCrew2() { OpenCrewPicker(false); }

void Ship_UI_CargoExchange::OpenCrewPicker(bool down) {
    if (!BothShips()) return;
    moveDown = down;
    cargoType = crewType;
    from = down ? m1 : m2;
    to = down ? m2 : m1;
    // Limited by the giver's crew and the receiver's free berths, again less one. A giver with 40
    // and a receiver with 25 of 50 yield min(40, 25) - 1 = 24, so 25 can move. A full receiver
    // yields -1.
    maxCargoAmount = std::min(from->crew, FullCrew(*to) - to->crew) - 1;
    if (GameObject* icon = At(button, pickerIcon))
        if (auto* r = icon->GetComponent<Renderer>()) r->SetSharedMaterial(Materials::Load("cargo/crew"));
    OpenPicker();
}

void Ship_UI_CargoExchange::OpenPicker() {
    Show(At(button, confirmDown), moveDown);
    Show(At(button, confirmUp), !moveDown);
    Show(At(button, pickerIcon), true);
    // A negative maximum means there is nothing to move. The return comes before the camera is
    // locked, so no ClosePicker is needed to release it.
    if (maxCargoAmount < 0) return;
    Show(helper.get(), true);
    CameraMovement::moveEnabled = false;
    PrintSlider();
}

void Ship_UI_CargoExchange::ClosePicker() {
    Show(helper.get(), false);
    CameraMovement::moveEnabled = true;
}

// The values passed in are ignored, because PrintSlider reads the slider's stored value itself and
// so can also be called without a slider event.
void Ship_UI_CargoExchange::OnSliderChangedCallback(MUI_Slider*, float, float) { PrintSlider(); }

void Ship_UI_CargoExchange::ShowHelperNumpad() {
    if (Window_HelperNumpad* pad = helperNumPad.get()) pad->Show(helperSlider.get(), maxCargoAmount + 1);
}

// Sets moveAmount as well as printing it, so it must run after each change of the slider, the pad,
// the good or the maximum, or ProceedMove would use an old amount.
void Ship_UI_CargoExchange::PrintSlider() {
    moveAmount = Window_HelperNumpad::AmountFor(MUI_data::GetFloat(eSlider::tmp), maxCargoAmount + 1);
    Window_HelperNumpad* pad = helperNumPad.get();
    const bool padOpen = pad && pad->gameObject()->activeInHierarchy();
    // A number typed on the open pad takes precedence over the slider and is cut to the maximum:
    // 50 typed where 12 can move becomes 12.
    if (padOpen && !pad->IsEmpty()) moveAmount = std::min(pad->currVal, maxCargoAmount + 1);
    const bool crew = cargoType == crewType;
    const std::string name = crew ? Trl::Get("tCrew") : Cargo::GetName(cargoType);
    // An open pad with nothing typed yet prints no amount and no weight, so the line does not show
    // a number the player did not enter.
    const bool blank = padOpen && pad->IsEmpty();
    Print(sliderText.get(), name + "    " + (blank ? "" : std::to_string(moveAmount) + "x"));
    if (TextMesh* w = sliderWeightText.get()) {
        // Crew takes no hold space in this line, so the weight is shown for goods only.
        w->gameObject()->SetActive(!crew);
        if (!crew) Print(w, blank ? "" : std::to_string(Cargo::GetWeight(cargoType, moveAmount)));
    }
}

void Ship_UI_CargoExchange::ProceedMove() {
    // Closing the picker leaves from, to, cargoType and moveAmount untouched, so the transfer
    // below can still use them.
    ClosePicker();
    if (!from || !to) return;
    if (cargoType == crewType) MoveCrew();
    else MoveGoods();
    WriteName(1);
    WriteName(2);
}

void Ship_UI_CargoExchange::MoveGoods() {
    if (moveAmount <= 0 || !from->hold || !to->hold) return;
    // The amount moved is taken from the result, not from the request, since the hold decides how
    // much really goes across.
    const int moved = CargoHold::Move(*from->hold, *to->hold, cargoType, moveAmount);
    Player::RaiseChangesCounter();
    Log::Info("Cargo exchange: moved " + std::to_string(moved) + " of good " + std::to_string(cargoType) +
              " from record " + std::to_string(from->uid) + " to record " + std::to_string(to->uid));
    // Both grids show the counts from before the move, so they are taken down and drawn afresh
    // from the changed holds.
    for (Manifest* m : {m1.get(), m2.get()})
        if (m && m->hold) m->hold->Hide();
    DrawGrid(1);
    DrawGrid(2);
}

void Ship_UI_CargoExchange::MoveCrew() {
    // Besides refusing the warehouse, this stops a move from a record to itself, where the second
    // SetCrew would add to a count the first had already lowered.
    if (!from->IsShip() || !to->IsShip() || from == to) return;
    if (from->crew <= 0 || to->crew >= FullCrew(*to)) return;
    // The limits are taken again from the current crews. With 25 asked for, 40 aboard and 20
    // berths free, 20 move, and both sides change by that same number so the total is kept.
    const int amount = std::min({moveAmount, from->crew, FullCrew(*to) - to->crew});
    if (amount <= 0) return;
    from->SetCrew(from->crew - amount);
    to->SetCrew(to->crew + amount);
    Player::RaiseChangesCounter();
    Log::Info("Cargo exchange: moved " + std::to_string(amount) + " crew from record " + std::to_string(from->uid) +
              " to record " + std::to_string(to->uid));
    // The checks run only after both crews are set, so neither sees a transfer that is half done.
    from->CheckCrew();
    to->CheckCrew();
    WriteCrewAndWarehouse();
    if (ShipControl* c = ShipControl::instance.get()) c->UpdateShips();
}
