#pragma once
// The base of the quest action classes: the live form of one campaign item, created by
// the quest engine from the item's template id, started with the item, stepped each frame
// until it reports done, then ended. Its hooks answer the rest of the game while it is the
// active action; each has a neutral default here. Owned by QuestsManager.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "state/eParticleSelection.h"

namespace Qorquest { class ProjectItem; }
class FloatingCrate;
class Fleet;
class Ship;
class Wreck;

class QAction {
public:
    virtual ~QAction() = default;

    // Stores the item; an override stores it first as well.
    virtual void Start(const Qorquest::ProjectItem* item) { data = item; }
    // True when the action is done (the base is done at once).
    virtual bool Step() { return true; }
    virtual void End() {}

    virtual std::string GetTreasureIslandChangedScene() { return {}; }
    virtual int GetTreasureIslandDifficulty() { return -1; }
    virtual std::string GetTreasureIslandStartText() { return {}; }
    virtual bool OnFoundTreasureOnTreasureIsland() { return false; }
    virtual bool CanLootQuestFloatingCrate(FloatingCrate*) { return false; }
    virtual bool OnLootFloatingCrate(FloatingCrate*) { return false; }
    virtual bool CanLootQuestWreck(Wreck*) { return false; }
    virtual bool OnLootWreck(Wreck*) { return false; }
    // The radar's targets; none without any.
    virtual std::optional<std::vector<Vector3>> GetTargetsPosition() { return std::nullopt; }
    virtual eParticleSelection GetLocationSelectionOnMap(int) { return eParticleSelection::num; }
    virtual eParticleSelection GetFleetSelectionOnMap(Fleet*) { return eParticleSelection::num; }
    virtual bool IsTownInfoDisabled() { return false; }
    virtual bool IsWaitingToCaptureShip(Ship*) { return false; }
    virtual int GetWaitingToCaptureShipBreakBoardingCrewPercent(Ship*) { return 0; }
    virtual void OnBreakBoardingByCrewPercent(Ship*) {}

    const Qorquest::ProjectItem* GetData() const { return data; }

protected:
    // The campaign item this object carries out; owned by the quest project.
    const Qorquest::ProjectItem* data = nullptr;
};
