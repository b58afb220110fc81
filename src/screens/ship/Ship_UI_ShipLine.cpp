/*
 * Shows one Manifest as a row of texts, markers and a hull bar, and turns taps on the row into
 * orders or a choice of ship. Init stores the record and calls Fill, which redraws from it and
 * runs again after an order or a lobby pick. Update feeds TrackDrag, whose lastDragTime lets
 * SetAIType ignore the tap that ends a scroll. Whether a MultiplayerSession exists decides between
 * fleet and lobby behaviour throughout.
 */
#include "platform/core/ToInt.h"
#include "screens/ship/Ship_UI_ShipLine.h"

#include <cmath>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/ShipLineList.h"
#include "screens/ship/Ship_Info.h"
#include "screens/ship/Ship_UI_Ships.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/Ship_HP_bar.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"
#include "ui/MUI_Input.h"

namespace {
// Positions in the text array, so the array has to be filled in this order.
constexpr size_t nameText = 0, typeText = 1, hullText = 2, sailText = 3, crewText = 4, gunsText = 5, cargoText = 6,
                 speedText = 7, speed2Text = 8, steamOrDeadAngleText = 9, tierText = 10;
// The first value is a count and the others are indices into button: 0 to 3 are the order markers,
// 4 the move-up control, 5 the no-crew marker.
constexpr size_t orderMarkers = 4, moveUpControl = 4, noCrewMarker = 5;
// A tap within this long after a drag counts as the end of a scroll.
constexpr float dragGraceSeconds = 0.2f;
// A drag longer than this many pixels counts as a scroll.
constexpr float dragThreshold = 3;
constexpr float notChosenAlpha = 0.6f;
constexpr float speedUpgrade = 1.1f;
constexpr float sailUpgrade = 1.2f;

// A record with no upgrade set counts as having none of the upgrades.
bool Has(const Manifest& m, eUpgrade u) { return m.upgrade && m.upgrade->Has(ToInt(u)); }
}  // namespace

void Ship_UI_ShipLine::Describe(TypeBuilder<Ship_UI_ShipLine>& type) {
    type.Field("text", &Ship_UI_ShipLine::text)
        .Field("button", &Ship_UI_ShipLine::button)
        .Field("bkg", &Ship_UI_ShipLine::bkg)
        .Field("textMultiplayerCount", &Ship_UI_ShipLine::textMultiplayerCount)
        .Field("colorNotSelectable", &Ship_UI_ShipLine::colorNotSelectable)
        .Field("shipHP", &Ship_UI_ShipLine::shipHP)
        .Message("SetAIType", &Ship_UI_ShipLine::SetAIType)
        .Message("Center", &Ship_UI_ShipLine::Center)
        .Message("ChangeShipOrder", &Ship_UI_ShipLine::ChangeShipOrder)
        .Message("SetSail2", &Ship_UI_ShipLine::SetSail2);
}
REGISTER_COMPONENT(Ship_UI_ShipLine, Component)

bool Ship_UI_ShipLine::InLobby() { return static_cast<bool>(MultiplayerSession::instance); }

std::string Ship_UI_ShipLine::SpeedFigure(float knots) {
    // Rounding to whole tenths first lets a carry reach the integer part: 11.96 becomes 120 and
    // prints "12", while 7.25 becomes 72 and prints "7.2".
    const int v = Mathf::RoundToInt(knots * 10);
    const std::string whole = std::to_string(v / 10);
    return v % 10 != 0 ? whole + "." + std::to_string(std::abs(v % 10)) : whole;
}

Vector2 Ship_UI_ShipLine::RecordSpeeds(const Manifest& m) {
    const Vector3 type = ShipData::GetSpeed(m.typeID);
    Vector2 s{type.x, type.y};
    // The factors multiply. A type speed of 10 in x with both speed and yard_Sail gives 10 * 1.1 *
    // 1.2 = 13.2, while y gains only the 1.1.
    if (Has(m, eUpgrade::speed)) {
        s.x *= speedUpgrade;
        s.y *= speedUpgrade;
    }
    if (Has(m, eUpgrade::yard_Sail)) s.x *= sailUpgrade;
    if (Has(m, eUpgrade::stay_Sail)) s.y *= sailUpgrade;
    return s;
}

void Ship_UI_ShipLine::Init(Ship_UI_Ships* list, std::shared_ptr<Manifest> record, int idx) {
    parent = list;
    m = std::move(record);
    // The index is the ship's place in the list before tier filtering, not its row on screen; the
    // lobby calls are keyed by it.
    mIdx = idx;
    Fill();
}

void Ship_UI_ShipLine::Fill() {
    if (!m) return;
    if (Ship_HP_bar* bar = shipHP.get()) {
        // A spawned ship feeds the bar directly; otherwise the bar works from the record.
        if (m->ship) bar->SetShip(m->ship.get());
        else bar->SetShipManifest(m);
    }
    // The no-crew marker is appended behind the four order markers, so it moves from index 5 in
    // button to index 4 here. The size checks allow a line with fewer buttons.
    std::vector<Ref<GameObject>> markers(button.begin(), button.begin() + std::min(button.size(), orderMarkers));
    if (button.size() > noCrewMarker) markers.push_back(button[noCrewMarker]);
    ShipLineList::ShowOrderMarkers(markers, *m, orderMarkers);
    if (button.size() > moveUpControl) ScreenWidgets::Show(button[moveUpControl].get(), changeShip != nullptr);

    const auto put = [&](size_t i, const std::string& s) {
        // Texts beyond the end of the array are skipped, so a line may carry fewer of them.
        if (i < text.size()) ScreenWidgets::Print(text[i].get(), s);
    };
    put(nameText, m->myName);
    put(typeText, ShipData::GetTypeName(m->typeID));
    put(hullText, Ship_Info::HullTextNum(*m));
    put(sailText, Ship_Info::SailTextNum(*m));
    put(crewText, Ship_Info::CrewTextNum(*m));
    put(gunsText, Ship_Info::GunsTextNum(*m));
    put(cargoText, Ship_Info::CargoTextNum(*m));
    // The figure derived from the record stands only until the ship is spawned; then its own
    // nominal speed replaces it.
    Vector2 speeds = RecordSpeeds(*m);
    if (m->ship) {
        const Vector3 nominal = m->ship->GetNominalSpeed();
        speeds = Vector2{nominal.x, nominal.y};
    }
    put(speedText, SpeedFigure(speeds.x) + " kn");
    put(speed2Text, SpeedFigure(speeds.y));
    const ShipDataElement* type = ShipData::GetOrNull(m->typeID);
    // One text serves two purposes: steam speed for a type that has steam, otherwise the dead
    // angle, doubled before rounding, so 33.3 prints as 67°. An unknown type leaves the text as it
    // was.
    if (type && type->steamSpeed > 0) put(steamOrDeadAngleText, SpeedFigure(type->steamSpeed) + " kn");
    else if (type) put(steamOrDeadAngleText, std::to_string(Mathf::RoundToInt(type->GetDeadAngle(m.get(), 1) * 2)) + "°");
    const int tier = MultiplayerSession::GetSessionTier(m->typeID);
    if (InLobby()) {
        std::string t = Trl::GetFormat("tNetTierInfoFormat", std::to_string(MultiplayerSession::GetTierFromSessionTier(tier)));
        if (MultiplayerSession::IsCivilTier(m->typeID)) t += " " + Trl::Get("tNetCivilShipLabel");
        put(tierText, t);
    } else {
        put(tierText, "");
    }
    const bool chosen = GetIsActiveShip();
    for (const Ref<TextMesh>& t : text) {
        if (!t) continue;
        Color c = t->color();
        // Starting from the current colour changes only the alpha, so a line that becomes chosen
        // returns to full opacity on the next Fill. The not-selectable colour comes last and
        // overrides this, alpha included.
        if (InLobby()) c.a = chosen ? 1.0f : notChosenAlpha;
        if (!CanBeSetActiveShip()) c = colorNotSelectable;
        t->SetColor(c);
    }
    // Has to follow ShowOrderMarkers, because it turns all four markers on whatever the order is
    // and then disables them.
    if (!CanBeSetActiveShip())
        for (size_t i = 0; i < orderMarkers && i < button.size(); ++i)
            if (GameObject* g = button[i].get()) {
                g->SetActive(true);
                g->SendMessage("SetEnabled", false, SendMessageOptions::DontRequireReceiver);
            }
}

void Ship_UI_ShipLine::SetAIType(int type) {
    // Zero means no recent drag; without that test, taps in the first 0.2 s of the clock would be
    // dropped. With a drag last noted at 10.0, a tap at 10.1 is ignored and one at 10.3 is obeyed.
    if (lastDragTime > 0 && Time::time() - lastDragTime < dragGraceSeconds) return;
    if (!m || !m->HasSailCrew()) return;
    // A spawned ship receives the order as a message; without one the order is written straight
    // into the record.
    if (Ship* s = m->ship.get()) s->gameObject()->SendMessage("SetBehaviour", type);
    else m->aiType = static_cast<eAI>(type);
    Player::RaiseChangesCounter();
    Log::Info("Fleet list: ship " + std::to_string(m->uid) + " ordered " + std::to_string(type));
    Fill();
}

void Ship_UI_ShipLine::Center() {
    if (!m) return;
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) {
        // The selection must be set before the lines are refilled, since each Fill asks the
        // session whether its ship is chosen.
        lobby->SetSelectedShip(true, m, mIdx);
        Log::Info("Fleet list: picked ship " + std::to_string(m->uid) + " for the match");
        // The chosen line stands out from the others at once.
        if (parent)
            for (Ship_UI_ShipLine* l : parent->Lines()) l->Fill();
        return;
    }
    // Outside the lobby a tap on a ship that is not spawned does nothing.
    if (m->ship) ShipControl::SelectShip(m->ship.get());
}

void Ship_UI_ShipLine::ChangeShipOrder() {
    // The first line of the fleet has no partner above it, so there is nothing to swap with.
    if (changeShip && m) {
        Player::ChangeShipOrder(m, changeShip);
        Player::RaiseChangesCounter();
    }
}

void Ship_UI_ShipLine::SetChangeShip(std::shared_ptr<Manifest> partner) {
    changeShip = std::move(partner);
    // The control is refreshed here as well as in Fill, so the partner may be set before or after
    // Init.
    if (button.size() > moveUpControl) ScreenWidgets::Show(button[moveUpControl].get(), changeShip != nullptr);
}

bool Ship_UI_ShipLine::GetIsActiveShip() const {
    if (!m) return false;
    // In the lobby this means chosen for the match; at sea it means the ship has any order other
    // than stay.
    if (const MultiplayerSession* lobby = MultiplayerSession::instance.get()) return lobby->IsShipSelected(m->typeID, mIdx);
    return m->aiType != eAI::stay;
}

bool Ship_UI_ShipLine::CanBeSetActiveShip() const {
    // The session is asked without naming a ship, so in the lobby the answer is shared by all
    // lines.
    return InLobby() ? MultiplayerSession::CanShipBeSelectedToMultiplayer() : true;
}

void Ship_UI_ShipLine::UpdateSelectedCount() {
    if (!InLobby()) return;
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    ScreenWidgets::Print(textMultiplayerCount.get(), Trl::Get("tNetSelectedShipsCountLabel") + " " +
                                                         std::to_string(game ? game->GetLocalPlayerSelectedShipsCount() : 0));
}

void Ship_UI_ShipLine::Update() {
    Ship* s = m ? m->ship.get() : nullptr;
    // The null test keeps a line without a spawned ship from matching when no ship is under
    // control either.
    ShipLineList::TintBackground(bkg.get(), s && s == ShipControl::GetShip(), time);
    TrackDrag();
}

void Ship_UI_ShipLine::TrackDrag() {
    const float now = Time::time();
    if (MUI_Input::drag) {
        // Absolute movement is summed, so a drag back and forth still counts: 2 pixels right and 2
        // left give 4, which is above the threshold.
        dragSum.x += std::abs(MUI_Input::vDrag.x);
        dragSum.y += std::abs(MUI_Input::vDrag.y);
        if (dragSum.magnitude() > dragThreshold) lastDragTime = now;
        return;
    }
    if (lastDragTime == 0) return;
    // A finger or button still held keeps renewing the time, so the grace period starts at release
    // and not when movement stops.
    if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
        lastDragTime = now;
    } else if (now - lastDragTime > dragGraceSeconds) {
        // Clearing both values makes the next drag pass the threshold afresh before it blocks
        // taps.
        lastDragTime = 0;
        dragSum = Vector2{};
    }
}
