/*
 * Shows one captain of a ship and moves that captain to another ship chosen from a list of
 * buttons. Setup fills the static id and manifest, which the captain window and the choice list
 * share, so it has to run before the list is built or a move is made. The list hands each button
 * its ship's record through SetManifest; a click passes that record to ChangeShip, which moves the
 * captain, points manifest at the new ship and redraws the captain window through instance and the
 * ship panel through Ship_Info.
 */
#include "screens/ship/WindowCaptain.h"

#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/Ship_Info.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captain.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "ui/MUI_data.h"

namespace {
// The ship buttons stand this many scaled units apart, one under the other.
constexpr float shipButtonGap = 1.1f;

using ScreenWidgets::Print;
using ScreenWidgets::Show;

// The player's ships in the scene, in fleet order.
std::vector<Ship*> ShipsInScene() {
    std::vector<Ship*> ships;
    // Ships without a manifest are left out, so callers may read manifest without a test.
    if (const auto* list = ShipControl::GetShips(); list && *list)
        for (const Ref<Ship>& s : **list)
            if (s && s->manifest) ships.push_back(s.get());
    return ships;
}
}  // namespace

// ---- The captain window ----------------------------------------------------------------

void WindowCaptain::Describe(TypeBuilder<WindowCaptain>& type) {
    type.Field("infoWindow", &WindowCaptain::infoWindow)
        .Field("portrait", &WindowCaptain::portrait)
        .Field("buttonChangeShip", &WindowCaptain::buttonChangeShip)
        .Field("captainName", &WindowCaptain::captainName)
        .Field("captainShort", &WindowCaptain::captainShort)
        .Field("descr", &WindowCaptain::descr)
        .Message("Setup", &WindowCaptain::Setup)
        .Message("UpdateButtonsInt", &WindowCaptain::UpdateButtonsInt);
}
REGISTER_COMPONENT(WindowCaptain, Component)
REGISTER_TEST_RESET(WindowCaptain)

void WindowCaptain::ResetForTests() {
    // The statics outlive the window objects, so a test would otherwise start with the previous
    // test's captain and ship.
    id = 0;
    captain = nullptr;
    manifest = nullptr;
    instance = nullptr;
}

void WindowCaptain::OnEnable() { instance = this; }

void WindowCaptain::Setup(int i) {
    id = i;
    Ship* active = ShipControl::GetShip();
    manifest = active ? active->manifest : nullptr;
    Log::Info("WindowCaptain: captain " + Captain::EnumName(id) + " of " + (manifest ? manifest->myName : "no ship"));
    UpdateButtonsInt();
}

void WindowCaptain::UpdateButtons() {
    if (WindowCaptain* w = instance.get()) w->UpdateButtonsInt();
}

void WindowCaptain::UpdateButtonsInt() {
    // The captain is looked up anew on each redraw; if the shown ship no longer has it, the window
    // closes itself.
    captain = manifest && manifest->captains ? manifest->captains->GetCaptain(id) : nullptr;
    if (!captain) {
        gameObject()->SetActive(false);
        return;
    }
    if (Renderer* r = portrait.get()) r->SetSharedMaterial(captain->GetPortrait());
    Print(captainName.get(), Captain::GetName(id));
    Print(captainShort.get(),
          Trl::Get("tOnShip") + " " + manifest->myName + "\n" + Captain::GetShortDescription(id));
    Print(descr.get(), Captain::GetDescription(id));
    Show(buttonChangeShip.get(), ShipsInScene().size() > 1);
}

void WindowCaptain::ChangeShip(const std::shared_ptr<Manifest>& m) {
    if (!m || m == manifest) return;
    if (!Captains::MoveCaptainFromshipToShip(id, manifest.get(), m.get())) {
        Log::Warning("WindowCaptain.ChangeShip: the captain is not on the shown ship");
        return;
    }
    Log::Info("WindowCaptain: " + Captain::EnumName(id) + " moves from " + manifest->myName + " to " + m->myName);
    // Set after the log line, which needs the old name, and before UpdateButtons, which would not
    // find the captain on the old ship and would close the window.
    manifest = m;
    UpdateButtons();
    if (Ship_Info* info = Ship_Info::instance.get()) info->UpdateCaptains1();
}

// ---- The ship choice window ------------------------------------------------------------

void WindowCaptainChangeShip::Describe(TypeBuilder<WindowCaptainChangeShip>& type) {
    type.Field("buttonPrefab", &WindowCaptainChangeShip::buttonPrefab)
        .Message("UpdateButtons", &WindowCaptainChangeShip::UpdateButtons);
}
REGISTER_COMPONENT(WindowCaptainChangeShip, Component)

void WindowCaptainChangeShip::OnEnable() { UpdateButtons(); }

void WindowCaptainChangeShip::UpdateButtons() {
    for (const Ref<GameObject>& b : buttons)
        if (b) GameObject::Destroy(b.get());
    buttons.clear();
    GameObject* prefab = buttonPrefab.get();
    if (!prefab) return;
    // Activated for the copying so that the copies start active; it is hidden again once they are
    // made.
    prefab->SetActive(true);
    Transform* t = prefab->transform();
    const float step = shipButtonGap * MUI_data::scale;
    int k = 0;
    for (Ship* s : ShipsInScene()) {
        // k grows only for ships that get a button, so this skip leaves no gap in the column.
        if (s->manifest == WindowCaptain::manifest) continue;
        // The first copy stands where the template is. At a scale of 1 the third, with k = 2,
        // stands 2.2 units lower.
        GameObject* copy = GameObject::Instantiate(*prefab, t->position() - Vector3(0, step * float(k), 0),
                                                   t->rotation(), t->parent());
        copy->transform()->SetLocalScale(t->localScale());
        copy->SetName(s->manifest->myName);
        if (Transform* label = copy->transform()->Find("Text")) {
            label->gameObject()->SetName(s->manifest->myName);
            if (auto* tm = label->gameObject()->GetComponent<TextMesh>()) Print(tm, s->manifest->myName);
        }
        // SetManifest takes a non-const reference, so a local copy is passed and the ship's own
        // pointer stays out of reach.
        std::shared_ptr<Manifest> record = s->manifest;
        copy->SendMessage("SetManifest", record, SendMessageOptions::DontRequireReceiver);
        buttons.emplace_back(copy);
        ++k;
    }
    prefab->SetActive(false);
}

// ---- A ship button ---------------------------------------------------------------------

void ButtonCaptainChangeShip::Describe(TypeBuilder<ButtonCaptainChangeShip>& type) {
    type.Message("SetManifest", &ButtonCaptainChangeShip::SetManifest).Message("Click", &ButtonCaptainChangeShip::Click);
}
REGISTER_COMPONENT(ButtonCaptainChangeShip, Component)

void ButtonCaptainChangeShip::SetManifest(std::shared_ptr<Manifest>& m1) {
    // The button shares ownership, so the record lives until the click even if the ship goes.
    m = m1;
    Log::Info("SetManifest " + (m ? m->myName : std::string()));
}

// ChangeShip ignores a null record, so a button that was given none does nothing.
void ButtonCaptainChangeShip::Click() { WindowCaptain::ChangeShip(m); }
