/*
 * Start copies the area and distance, and Step finds the marker by name once the player is in that
 * area and keeps it for later calls. The radar reads that kept marker, so it has nothing to show
 * until Step has found it.
 */
#include "quests/QAction_WaitSailToMissionMarker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "quests/ProjectItem.h"
#include "quests/QuestSeaWait.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

void QAction_WaitSailToMissionMarker::Start(const Qorquest::ProjectItem* item) {
    data = item;
    targetArea = data->IntValue(param_TargetLocation);
    markerDistance = data->IntValue(param_MarkerDistance);
}

bool QAction_WaitSailToMissionMarker::Step() {
    if (TreasureIsland::instance) return false;
    if (Player::area != targetArea) {
        // Dropped on leaving the area, so that a return searches the scene again instead of using
        // the marker of the earlier visit.
        marker = nullptr;
        return false;
    }
    const std::string name = data->StringValue(param_TargetMarker);
    if (!marker) marker = GameObject::Find(name);
    if (!marker) {
        Log::Error("QAction_WaitSailToMissionMarker - Marker " + name + " not found in location " +
                   std::to_string(Player::area));
        // A marker that can't be found ends the wait as done, so the quest line moves on instead
        // of hanging.
        return true;
    }
    Ship* active = QuestSeaWait::ActiveShipAtSea();
    if (!active) return false;
    const Vector3 at = QuestsManager::GetChangedLocationMarkerPosition(Player::area, name, marker.get());
    const Vector3 ship = active->transform()->position();
    const float dx = ship.x - at.x, dz = ship.z - at.z;
    // Height is ignored and squares are compared, which needs no root: offsets of 30 and 40 give
    // 2500, just within a distance of 50.
    return dx * dx + dz * dz <= static_cast<float>(markerDistance) * static_cast<float>(markerDistance);
}

std::optional<std::vector<Vector3>> QAction_WaitSailToMissionMarker::GetTargetsPosition() {
    if (Player::area != targetArea || !marker) return std::nullopt;
    return std::vector<Vector3>{QuestsManager::GetChangedLocationMarkerPosition(
        Player::area, data->StringValue(param_TargetMarker), marker.get())};
}

eParticleSelection QAction_WaitSailToMissionMarker::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionForArea(data->IntValue(param_TargetLocation), area);
}
