#pragma once
// The buildings screen of a town: one button per kind of building (each object named
// after its kind) with its level bar and, for the warehouse, its fill bar. Showing the
// screen collects what the town's buildings made since the last visit; a button opens the
// building window on its kind and turns the port camera to the fort or the shipyard.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Ship_UI_Building;
template <class T> class TypeBuilder;

class Ship_UI_Buildings : public Component {
public:
    // Bound to every building button with the button's object name.
    void OnClickBuilding(const std::string& name);
    // The kind of that name; 16 (none) when no kind has it.
    static int BuildingTypeFromName(const std::string& name);
    // The button named after a kind, or none.
    GameObject* GetBuildingButton(int type) const;
    // Collects the buildings' earnings and redraws every button's bars. Also the message
    // "UpdateButtons" (the building window after a change).
    void UpdateButtons();

    void Awake() override;
    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_Buildings>& type);

    Ref<Ship_UI_Building> buildingWindow;
    std::vector<Ref<GameObject>> buildingButtons;
    // Per button, found under it by name the first time the buttons are drawn.
    std::vector<Ref<GameObject>> progressEmpty, progress, productionProgressEmpty, productionProgress;

private:
    void FindBars();
    bool barsFound = false;
};
