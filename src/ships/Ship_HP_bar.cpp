/*
 * Draws a ship's condition on a plate from one of two sources: a live ship polled by Update, or a
 * record given to SetShipManifest, which stops the polling for as long as it is held. For a live
 * ship, UpdateBar picks the ship, sets the bars and then hands over to UpdateText for the text,
 * luneta and the plate's own renderer. Both paths record what they write in the hp fields, which
 * lets SetBar skip values already on screen.
 */
#include "ships/Ship_HP_bar.h"

#include <cmath>
#include <string>

#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/ShipData.h"
#include "ui/GameConditionResult.h"

namespace {
constexpr float refreshInterval = 0.2f;  // seconds of game time
constexpr float highPingShownFor = 5.0f;

// Parts of a plate are optional: an unset reference is passed over here and in Progress.
void Show(const Ref<MeshRenderer>& r, bool on) {
    if (r) r->gameObject()->SetActive(on);
}
void Progress(const Ref<MeshRenderer>& bar, float value) {
    if (bar)
        if (auto m = bar->material()) m->SetFloat("_progress", value);
}
}  // namespace

void Ship_HP_bar::Describe(TypeBuilder<Ship_HP_bar>& type) {
    type.Field("enemyShip", &Ship_HP_bar::enemyShip)
        .Field("playerShip", &Ship_HP_bar::playerShip)
        .Field("barR", &Ship_HP_bar::barR)
        .Field("barL", &Ship_HP_bar::barL)
        .Field("barC", &Ship_HP_bar::barC)
        .Field("barS", &Ship_HP_bar::barS)
        .Field("barSB", &Ship_HP_bar::barSB)
        .Field("luneta", &Ship_HP_bar::luneta)
        .Field("flag", &Ship_HP_bar::flag)
        .Field("text", &Ship_HP_bar::text);
    type.Message("UpdateBar", &Ship_HP_bar::UpdateBar);
    type.Message("GameCondition_CanShowPlatePing", &Ship_HP_bar::GameCondition_CanShowPlatePing);
}

REGISTER_COMPONENT(Ship_HP_bar, Component)

void Ship_HP_bar::Awake() { r = gameObject()->GetComponent<Renderer>(); }

void Ship_HP_bar::Start() {
    // A record given before Start has already switched its bars on, so the side bars are hidden
    // only when there is none.
    if (!sm) {
        Show(barR, false);
        Show(barL, false);
    }
    multiplayerPingIngameDisplayHigh = GameConfig::GetConfigValueAsInt("MultiplayerPingIngameDisplayHigh");
}

void Ship_HP_bar::Update() {
    if (sm || Time::time() < time) return;
    // The next refresh is counted from now, not from the last due time, so a long frame is
    // followed by one refresh and not by a burst.
    time = Time::time() + refreshInterval;
    UpdateBar();
}

void Ship_HP_bar::SetShip(Ship* s) { ship = s; }

// With a minimum of 20 and a full crew of 100, 60 men give 0.5 and 10 men give -0.125.
float Ship_HP_bar::CrewFraction(const Manifest& m) {
    const int min = ShipData::GetMinCrew(m.typeID);
    const int full = ShipData::GetCrew(m);
    // Equal limits would divide by zero, so the bar is then either full or empty.
    if (full == min) return m.crew >= full ? 1.0f : 0.0f;
    return float(m.crew - min) / float(full - min);
}

void Ship_HP_bar::SetBar(const Ref<MeshRenderer>& bar, float value, float& last) {
    if (value == last) return;
    // The value is recorded even when the bar is unset, since last refers to the plate's hp field
    // and not to the material.
    last = value;
    Progress(bar, value);
}

// luneta and the text are not touched here, because they can stay in view while the bars are
// hidden, as for a cargo ship. The hp fields are kept too, so bars that return with the same
// values need no new write.
void Ship_HP_bar::HideBars() {
    for (const Ref<MeshRenderer>* b : {&flag, &barR, &barL, &barC, &barS, &barSB}) Show(*b, false);
}

void Ship_HP_bar::ShowBars(bool sails) {
    Show(luneta, false);
    Show(barR, true);
    Show(barL, true);
    Show(barC, true);
    Show(barS, sails);
    Show(barSB, sails);
}

void Ship_HP_bar::UpdateBar() {
    if (!r) return;
    if (playerShip) ship = ShipControl::GetShip();
    if (enemyShip && CameraMovement::t) {
        const Ship* active = ShipControl::GetShip();
        if (active != nullptr && active->IsAlive()) {
            Vector3 from = CameraMovement::t->position();
            from.y = 0;
            Vector3 d = CameraMovement::t->forward();
            d.y = 0;
            // A camera looking almost straight up or down has no heading. The zero vector then
            // gives each ship a dot of 0, and the first other ship in slot order is taken.
            d = d.magnitude() < 1e-5f ? Vector3{} : d.normalized();
            ship = ShipsManager::FindNearestShipInDirection(active, from, d);
        } else {
            ship = nullptr;
        }
    }
    const Ship* s = ship.get();
    const bool observer = playerShip && MultiplayerGame::instance && MultiplayerGame::instance->IsLocalPlayerObserver();
    // Only the bars are hidden here. The ship stays selected, so UpdateText can still name a cargo
    // ship or one that is no longer alive.
    if (s == nullptr || !s->manifest || !s->IsAlive() || ShipData::IsCargo(s->manifest->typeID) || observer) {
        HideBars();
    } else {
        const Manifest& m = *s->manifest;
        ShowBars(m.haveSails);
        SetBar(barL, Ship::HullCondition(m, false), hpL);
        SetBar(barR, Ship::HullCondition(m, true), hpR);
        SetBar(barC, CrewFraction(m), hpC);
        // A plate with barSB splits the sails into front (barS) and back (barSB); without it barS
        // shows the sails as a whole.
        if (barSB) {
            SetBar(barS, Ship::SailConditionFront(m), hpS);
            SetBar(barSB, Ship::SailConditionBack(m), hpSB);
        } else {
            SetBar(barS, Ship::SailCondition(m), hpS);
        }
        if (flag) {
            Show(flag, true);
            if (auto mat = Party::GetFlagMaterial(m.flag)) flag->SetSharedMaterial(mat);
        }
    }
    UpdateText();
}

void Ship_HP_bar::UpdateText() {
    const Ship* s = ship.get();
    if (s == nullptr || !s->manifest) {
        if (text) text->gameObject()->SetActive(false);
        if (enemyShip) {
            // On an enemy plate the renderer and luneta take turns: one is on while the other is
            // off. r needs no test because UpdateBar returns early without it.
            r->SetEnabled(false);
            Show(luneta, true);
        } else {
            Show(luneta, false);
        }
        return;
    }
    if (!text) return;
    text->gameObject()->SetActive(true);
    const Manifest& m = *s->manifest;
    const std::string typeName = ShipData::GetTypeName(m.typeID);
    // The player's plate ends here, so playerShip takes precedence if both flags are set.
    if (playerShip) {
        text->SetText(typeName + "\n" + s->GetSpeedKNString() + " kn\n" +
                      Trl::Get(m.isPirate ? "tPirateShip" : "tNeutralShip"));
        return;
    }
    if (!enemyShip) return;
    std::string t = typeName;
    if (ShipData::IsCargo(m.typeID)) {
        r->SetEnabled(false);
        Show(luneta, true);
        text->SetText(t);
        return;
    }
    r->SetEnabled(true);
    Show(luneta, false);
    // The second line is the speed in a single-player game and the player's name in multiplayer. A
    // multiplayer ship whose party has no player keeps the type name alone.
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    if (game == nullptr) {
        t += "\n" + s->GetSpeedKNString() + " kn";
    } else if (auto player = game->FindPlayerByParty(s->party)) {
        t += "\n" + MultiplayerGame::GetNameWithClan(*player);
        const int rtt = game->GetPlayerRTT(player->networkNum);
        // Each high reading restarts the display period. One at time 100 keeps the ping line up to
        // time 105 even if the ping drops at once; the starting value of -10 keeps the line off at
        // time 0.
        if (rtt >= multiplayerPingIngameDisplayHigh) multiplayerHighPingTime = Time::time();
        if (Time::time() - multiplayerHighPingTime <= highPingShownFor)
            t += "\n" + Trl::GetFormat("tNetPingInfo", std::to_string(rtt));
    }
    text->SetText(t);
}

void Ship_HP_bar::SetShipManifest(const std::shared_ptr<Manifest>& m) {
    // Stored before the null check on purpose of control flow: a null record also clears sm, and
    // Update then polls live ships again.
    sm = m;
    if (!m) {
        HideBars();
        if (text) text->gameObject()->SetActive(false);
        Show(luneta, false);
        return;
    }
    ShowBars(m->haveSails);
    // These writes skip SetBar's comparison but still fill the hp fields, so a later live refresh
    // compares against what the bars really show.
    Progress(barR, hpR = Ship::HullCondition(*m, true));
    Progress(barL, hpL = Ship::HullCondition(*m, false));
    Progress(barC, hpC = CrewFraction(*m));
    if (barSB) {
        Progress(barS, hpS = Ship::SailConditionFront(*m));
        Progress(barSB, hpSB = Ship::SailConditionBack(*m));
    } else {
        Progress(barS, hpS = Ship::SailCondition(*m));
    }
}

void Ship_HP_bar::GameCondition_CanShowPlatePing(GameConditionResult& result) {
    // The lines are counted from the text itself: "A\nB" holds one line break and gives "0",
    // "A\nB\nC" gives "1". On a mismatch result.result is left as it was, not set to false.
    std::string v = "0";
    if (text) {
        const std::string& t = text->text();
        const size_t first = t.find('\n');
        if (first != std::string::npos && t.find('\n', first + 1) != std::string::npos) v = "1";
    }
    if (result.param == v) result.result = true;
}
