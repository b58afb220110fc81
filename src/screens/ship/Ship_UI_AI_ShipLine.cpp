/*
 * Shows one ship's record as a row of texts and controls, and turns presses on those controls into
 * orders and ammunition changes. Init takes up the record, finds the live ship's pilot and hands
 * the ship to the health bar, then PrintTexts draws the row. SetAIType and SetAmmo change the
 * state first and call PrintTexts afterwards, so the markers show what the ship or record now
 * holds instead of what was pressed. Both refuse while a multiplayer match has not started.
 */
#include "screens/ship/Ship_UI_AI_ShipLine.h"

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/ShipLineList.h"
#include "screens/ship/Ship_Info.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "ships/ShipControl.h"
#include "ships/Ship_HP_bar.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCargo.h"

namespace {
constexpr size_t nameText = 0, typeText = 1, crewText = 2, gunsText = 3, cargoText = 4;
constexpr size_t noCrewMarker = 4;
constexpr Vector3 ammoScale{0.25f, 0.25f, 0.1f};
constexpr Vector3 currentAmmoScale{0.38f, 0.38f, 0.1f};
constexpr int directions = 4;
}  // namespace

void Ship_UI_AI_ShipLine::Describe(TypeBuilder<Ship_UI_AI_ShipLine>& type) {
    type.Field("text", &Ship_UI_AI_ShipLine::text)
        .Field("button", &Ship_UI_AI_ShipLine::button)
        .Field("ammoButton", &Ship_UI_AI_ShipLine::ammoButton)
        .Field("bkg", &Ship_UI_AI_ShipLine::bkg)
        .Field("shipHP", &Ship_UI_AI_ShipLine::shipHP)
        .Message("SetAIType", &Ship_UI_AI_ShipLine::SetAIType)
        .Message("SetAmmo", &Ship_UI_AI_ShipLine::SetAmmo)
        .Message("Center", &Ship_UI_AI_ShipLine::Center);
}
REGISTER_COMPONENT(Ship_UI_AI_ShipLine, Component)

void Ship_UI_AI_ShipLine::Init(std::shared_ptr<Manifest> record, int, bool) {
    m = std::move(record);
    // A record without a live ship is allowed: the pilot stays null and the bar is given a null
    // ship.
    Ship* s = m ? m->ship.get() : nullptr;
    ai = s ? s->gameObject()->GetComponent<ShipAI>() : nullptr;
    if (Ship_HP_bar* bar = shipHP.get()) bar->SetShip(s);
    PrintTexts();
}

void Ship_UI_AI_ShipLine::PrintTexts() {
    if (!m) return;
    const auto put = [&](size_t i, const std::string& s) {
        if (i < text.size()) ScreenWidgets::Print(text[i].get(), s);
    };
    put(nameText, m->myName);
    put(typeText, ShipData::GetTypeName(m->typeID));
    put(crewText, Ship_Info::CrewTextNum(*m));
    put(gunsText, Ship_Info::GunsTextNum(*m));
    put(cargoText, Ship_Info::CargoTextNum(*m));
    ShipLineList::ShowOrderMarkers(button, *m, noCrewMarker);
    MarkAmmo();
}

// Dereferences m unchecked, so it relies on PrintTexts having returned early when there is no
// record.
void Ship_UI_AI_ShipLine::MarkAmmo() {
    const CargoHold* hold = m->hold.get();
    for (size_t i = 0; i < ammoButton.size(); ++i) {
        GameObject* g = ammoButton[i].get();
        if (!g) continue;
        // Double shot has no stock of its own, so control 4 is shown by the count of cannonballs;
        // any other control uses its index as the cargo kind.
        const int kind = i == doubleShotControl ? ToInt(eCargo::ball) : static_cast<int>(i);
        g->SetActive(hold && hold->GetCount(kind) > 0);
        // Every control goes back to the normal size first, otherwise the one marked earlier would
        // stay enlarged.
        g->transform()->SetLocalScale(ammoScale);
    }
    Ship* s = m->ship.get();
    if (!s) return;
    // The first direction with a battery and guns decides the mark. With single shot of kind 2
    // control 2 grows, with double shot control 4.
    for (int d = 0; d < directions; ++d) {
        const CannonBattery* b = s->GetBattery(d);
        if (!b || s->GetGunsCount(d) <= 0) continue;
        const int current = b->IsDouble() ? static_cast<int>(doubleShotControl) : b->GetAmmo();
        if (current >= 0 && static_cast<size_t>(current) < ammoButton.size())
            if (GameObject* g = ammoButton[static_cast<size_t>(current)].get())
                g->transform()->SetLocalScale(currentAmmoScale);
        return;
    }
}

bool Ship_UI_AI_ShipLine::WaitsForMatchStart() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    return game && !game->IsGameStarted();
}

void Ship_UI_AI_ShipLine::SetAIType(int type) {
    if (WaitsForMatchStart() || !m || !m->HasSailCrew()) return;
    // Without a pilot the order is kept in the record alone.
    if (ShipAI* pilot = ai.get()) pilot->SetBehaviour(type);
    else m->aiType = static_cast<eAI>(type);
    Player::RaiseChangesCounter();
    Log::Info("Fleet orders: ship " + std::to_string(m->uid) + " ordered " + std::to_string(type));
    PrintTexts();
}

void Ship_UI_AI_ShipLine::SetAmmo(int type) {
    if (WaitsForMatchStart() || !m) return;
    if (Ship* s = m->ship.get()) s->SetAmmoAll(type);
    Player::RaiseChangesCounter();
    PrintTexts();
}

void Ship_UI_AI_ShipLine::Center() {
    if (m && m->ship) ShipControl::SelectShip(m->ship.get());
}

void Ship_UI_AI_ShipLine::Update() {
    Ship* s = m ? m->ship.get() : nullptr;
    ShipLineList::TintBackground(bkg.get(), s && s == ShipControl::GetShip(), time);
}
