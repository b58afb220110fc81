/*
 * Keeps a ring of direction icons around the active ship. On a timer, StartShips takes a new list
 * of ships and makes their icons, while the fort, crate, survivor, wreck and quest icons are kept
 * between refreshes. In each frame Update stores the ship's position in pPos and then has the
 * placing methods turn, move, show or hide the icons, all measured from pPos. The lists ships and
 * icons run in parallel, so an index must mean the same ship in both.
 */
#include "ships/Radar_on_sea.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "state/eRadarColor.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "world/Building.h"
#include "world/Fort.h"
#include "world/OpenWorldGenerator.h"

namespace {
constexpr float refreshInterval = 5.3f;   // seconds of game time
constexpr float firstRefresh = 1.0f;
constexpr float ringHalfWidth = 35.0f;    // the ellipse's semi-axis across the ship
constexpr float wreckRange = 800.0f;
constexpr float questAddDist = 5.0f;
}  // namespace

void Radar_on_sea::Describe(TypeBuilder<Radar_on_sea>& type) {
    type.Field("templates", &Radar_on_sea::templates);
    type.Message("StartShips", &Radar_on_sea::StartShips);
}

REGISTER_COMPONENT(Radar_on_sea, Component)

void Radar_on_sea::ResetForTests() { showFort = true; }

REGISTER_TEST_RESET(Radar_on_sea)

void Radar_on_sea::Start() {
    for (const Ref<GameObject>& t : templates)
        if (t) t->SetActive(false);
    // Start makes no icons itself; the first timed refresh does, one second of game time later.
    time = Time::time() + firstRefresh;
    showFort = true;
}

GameObject* Radar_on_sea::MakeIcon(int color) {
    // The colour is an index into the templates. A number outside the list or an empty slot gives
    // null, and the placing code skips an icon that is null.
    if (color < 0 || color >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(color)]) return nullptr;
    GameObject* icon = Object::Instantiate(*templates[static_cast<size_t>(color)], transform()->position(), Quaternion::identity);
    icon->SetActive(true);
    return icon;
}

void Radar_on_sea::StartShips() {
    for (const Ref<GameObject>& icon : icons)
        if (icon) Object::Destroy(icon.get());
    icons.clear();
    ships = ShipsManager::GetAllShips();
    for (const Ref<Ship>& s : ships) {
        GameObject* icon = s ? MakeIcon(ToInt(s->radarColor)) : nullptr;
        // A null icon is added as well, so that icons[i] stays the icon of ships[i].
        icons.emplace_back(icon);
    }
    // The area's fort: the one of its fort building, else the fort standing in the loaded
    // area beside the town; an area without one keeps the last fort found.
    const GameObject* building = Building::GetCurrentLevelBuildingObject(eBuilding::Fort);
    Fort* found = building != nullptr ? building->GetComponentInChildren<Fort>() : nullptr;
    if (found == nullptr) found = Fort::instance.get();
    if (found != nullptr) fort = found;
    const int color = ToInt(fort && fort->IsTargetingPlayerAsEnemy() ? eRadarColor::fort : eRadarColor::fortBlue);
    // The fort's icon is made again only when it is missing or the fort's attitude to the player
    // has changed its colour.
    if (!iconFort || color != prevFortColor) {
        if (iconFort) Object::Destroy(iconFort.get());
        iconFort = MakeIcon(color);
        prevFortColor = color;
    }
    if (!iconCrate) iconCrate = MakeIcon(ToInt(eRadarColor::crate));
    if (!iconSurvivor) iconSurvivor = MakeIcon(ToInt(eRadarColor::crate));
    if (!iconWreck) iconWreck = MakeIcon(ToInt(eRadarColor::wreck));
    if (!iconQuest) {
        iconQuest = MakeIcon(ToInt(eRadarColor::quest));
        // The scale is taken once from the fresh icon. PlaceQuestIcon multiplies this base each
        // frame; using the current scale instead would let the zoom factor build up.
        if (iconQuest) iconQuestBaseScale = iconQuest->transform()->localScale();
    }
}

void Radar_on_sea::EnableRenderer(GameObject* object, bool enable) {
    if (object == nullptr) return;
    for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(enable);
}

void Radar_on_sea::UpdateIconPosition(GameObject* icon, const GameObject* target, bool moveOut, float addDist) {
    if (target != nullptr) UpdateIconPosition(icon, target->transform()->position(), moveOut, addDist);
}

void Radar_on_sea::UpdateIconPosition(GameObject* icon, const Vector3& target, bool moveOut, float addDist) {
    if (icon == nullptr) return;
    icon->SetActive(true);
    Transform* t = icon->transform();
    // The icon starts at the ship's centre, is turned to the target and is then moved along its
    // own forward axis, so the turn has to come before the move.
    t->SetPosition(pPos);
    Vector3 d = target - pPos;
    // A target exactly at the ship's position gives no direction, so the icon keeps its former
    // rotation.
    if (d.sqrMagnitude() > 0) t->SetRotation(Quaternion::LookRotation(d));
    t->SetPosition(pPos + t->forward() * ringRadius);
    const Ship* active = ShipControl::GetShip();
    // Only hulls longer than the 35 unit half-width push the icon out. If ElipseR gives 60 in this
    // direction, the icon ends up 27 + 60 - 35 = 52 from the centre.
    if (moveOut && active != nullptr && active->sizeV.z > ringHalfWidth) {
        const float theta = Vector3::Angle(active->transform()->forward(), t->forward());
        t->SetPosition(t->position() +
                       t->forward() * (ShipControl::ElipseR(active->sizeV.z, ringHalfWidth, theta) - ringHalfWidth));
    }
    if (addDist > 0) t->SetPosition(t->position() + t->forward() * addDist);
    Vector3 e = t->localEulerAngles();
    // Laying the icon flat comes last: a pitch of 90 degrees turns its forward axis to the
    // vertical, and the moves above need that axis towards the target.
    e.x = 90;
    t->SetLocalEulerAngles(e);
    // Hiding by the setting switches off just the renderers; the icon stays active and keeps its
    // place up to date.
    EnableRenderer(icon, MUI_data::Get(eCheck::showHelpers) && !Player::shipBookMode);
}

void Radar_on_sea::Update() {
    if (Time::time() > time) {
        time = Time::time() + refreshInterval;
        StartShips();
        // This is read with the timed refresh, so the fort's icon can outlast a conquest by up to
        // 5.3 seconds.
        showFort = !Player::IsTownConquered(Player::area);
    }
    const Ship* active = ShipControl::GetShip();
    if (active == nullptr) return;
    // The placing methods below read pPos, so it must be set before they are called.
    pPos = active->transform()->position();
    transform()->SetPosition(pPos);
    PlaceShipIcons(active);
    PlaceFortIcon();
    // The pairs hold addresses, so the loop works on the icon and target references themselves and
    // not on copies.
    for (auto [icon, target] : {std::pair{&iconCrate, &OpenWorldGenerator::floatingCrate},
                                std::pair{&iconSurvivor, &OpenWorldGenerator::survivor}}) {
        if (!*icon) continue;
        if (*target)
            UpdateIconPosition(icon->get(), target->get(), false);
        else
            (*icon)->SetActive(false);
    }
    if (iconWreck) {
        const GameObject* w = OpenWorldGenerator::wreck.get();
        // Squared distances are compared, which saves the root: 800 units become 640000.
        if (w != nullptr && (w->transform()->position() - pPos).sqrMagnitude() <= wreckRange * wreckRange)
            UpdateIconPosition(iconWreck.get(), w, false);
        else
            iconWreck->SetActive(false);
    }
    PlaceQuestIcon();
}

void Radar_on_sea::PlaceShipIcons(const Ship* active) {
    for (size_t i = 0; i < icons.size() && i < ships.size(); ++i) {
        GameObject* icon = icons[i].get();
        if (icon == nullptr) continue;
        const Ship* s = ships[i].get();
        if (s == nullptr) {
            // A ship can vanish between two refreshes. Its slot is emptied but not removed,
            // because removing it would shift the later icons against their ships.
            Object::Destroy(icon);
            icons[i] = nullptr;
        } else if (s == active) {
            // The player's own ship gets no pointer. If another ship becomes active, this icon
            // shows again, since UpdateIconPosition activates it.
            icon->SetActive(false);
        } else {
            UpdateIconPosition(icon, s->gameObject(), true);
        }
    }
}

void Radar_on_sea::PlaceFortIcon() {
    if (!iconFort) return;
    if (fort && fort->exist && showFort)
        UpdateIconPosition(iconFort.get(), fort->gameObject(), false);
    else
        iconFort->SetActive(false);
}

void Radar_on_sea::PlaceQuestIcon() {
    if (!iconQuest) return;
    // The main quest line's targets, else the side quests' ones.
    auto targets = QuestsManager::GetTargetsPosition();
    if (!targets) targets = SideQuestsManager::GetTargetsPosition();
    // The side quests are asked only when the main line returns nothing at all; a main list that
    // exists but is empty hides the icon.
    if (!targets || targets->empty()) {
        iconQuest->SetActive(false);
        return;
    }
    const float z = CameraMovement::GetZoom();
    // A zoom of 1.25 or less leaves distance and size at their base. At zoom 2 the factor is
    // 1.5625: the size takes it whole, while the added distance stops at 5 * 1.5 = 7.5.
    const float k = (z - 1.25f) * 0.75f + 1;
    UpdateIconPosition(iconQuest.get(), targets->front(), true, questAddDist * std::clamp(k, 1.0f, 1.5f));
    iconQuest->transform()->SetLocalScale(iconQuestBaseScale * std::clamp(k, 1.0f, 2.5f));
}
