/*
 * Finds free water for quest objects and creates them there from templates. The two halves are
 * called in turn: FindFreePoint yields a point or nothing, and CreateTemplateAt takes that point.
 * Failures are reported under the caller's name, passed as who.
 */
#include "quests/QActionPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "world/OpenWorldGenerator.h"

namespace {

// Scene units.
constexpr float markerClearance = 20;
constexpr float shipClearance = 50;
constexpr float searchRadius = 500;
constexpr const char* noMarker = "none";

}  // namespace

// An empty name, "none" and a marker absent from the scene all lead to the same fallback, the
// active ship. The search then needs a clearance of 50 instead of 20, keeping the object further
// from obstacles.
std::optional<Vector3> QActionPlacement::FindFreePoint(const std::string& createMarker, const std::string& who) {
    GameObject* marker = createMarker.empty() || createMarker == noMarker ? nullptr : GameObject::Find(createMarker);
    Vector3 centre;
    float clearance = shipClearance;
    if (marker) {
        // The position is asked of QuestsManager, not read from the marker's transform, so a
        // changed location for this area is respected.
        centre = QuestsManager::GetChangedLocationMarkerPosition(Player::area, createMarker, marker);
        clearance = markerClearance;
    } else if (Ship* ship = ShipControl::GetShip()) {
        centre = ship->transform()->position();
    } else {
        Log::Error(who + " - no marker '" + createMarker + "' and no active ship to place by");
        return std::nullopt;
    }
    const Vector3 p = OpenWorldGenerator::GetFreeRandomPointAround(true, centre, searchRadius, clearance);
    // The search gives the origin when nothing is free.
    if (p.sqrMagnitude() < 1e-10f) {
        Log::Warning(who + " - no free water near '" + createMarker + "'; tried again at the next rebuild");
        return std::nullopt;
    }
    return p;
}

bool QActionPlacement::IsUsableTemplatePath(const std::string& path, const std::string& who) {
    // A null result means the path's form is acceptable; otherwise it is the reason to log.
    if (const char* problem = Resources::PathFormProblem(path)) {
        Log::Error(who + " - template path '" + path + "' refused: " + problem);
        return false;
    }
    return true;
}

GameObject* QActionPlacement::CreateTemplateAt(const std::string& path, const Vector3& at, const std::string& who) {
    if (!IsUsableTemplatePath(path, who)) return nullptr;
    GameObject* original = Templates::Get(path);
    if (!original) return nullptr;  // logged by the library
    GameObject* go = Object::Instantiate(*original, at, Quaternion::identity);
    if (!go) return nullptr;
    // Only the heading is random: turning about the vertical axis keeps the object level.
    go->transform()->Rotate(Vector3(0, Random::Range(0.0f, 360.0f), 0));
    // Switched on last, when position and heading are already set.
    go->SetActive(true);
    return go;
}
