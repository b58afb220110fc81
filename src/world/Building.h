#pragma once
// A town building in a town's scene (an object named "building_" + the kind's name): it
// makes the town's default building records once the scene runs and shows the model of
// the current level of the player's record of its kind. Owned by its scene object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "world/eBuilding.h"

class GameObject;
class Manifest;
template <class T> class TypeBuilder;

class Building : public Component {
public:
    // When the player has no record of this kind in the current area: the records of the
    // town's default buildings of this kind, added to the player's records at their level
    // (default buildings of a town that is not the player's are marked so).
    void CreateLocationInitBuilding();
    // The kind is among the town's default buildings.
    static bool IsDefaultBuildingInTown(eBuilding type, int area);
    // The shop record of the current town, made when the town has a default shop; none
    // otherwise. A shop found is no longer a foreign town's default building.
    static Manifest* PrepareShopInCurrentTown();
    // Shows the model of the record's level (none without a record or when the building is
    // not to be shown); only models whose state changes are switched.
    void UpdateCurrentLevelBuilding();
    // Updates, then the model shown, or none.
    GameObject* GetCurrentLevelBuilding();
    // The shown model of the building object of that kind in the scene, or none.
    static GameObject* GetCurrentLevelBuildingObject(eBuilding type);
    // Buildings take no damage.
    void Hit(float damage);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<Building>& type);

    eBuilding type = eBuilding::num;
    // The model of each level, from level 1 on.
    std::vector<Ref<GameObject>> buildings;
    bool showWhenBuild = true;
    // Game time of the next refresh of the level models.
    float nextRefresh = 0;

private:
    Routine StartRoutine();
};
