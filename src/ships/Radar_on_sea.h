#pragma once
// The sea radar: small icons lying flat on the water around the player's active ship, each
// pointing towards another ship (in its radar colour), the area's fort, the floating crate,
// the survivors, the wreck or the quest's target. The icon set is rebuilt every 5.3 s; each
// frame the icons only move and show or hide. A component of the sea scene.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Fort;
class GameObject;
class Ship;
template <class T> class TypeBuilder;

class Radar_on_sea : public Component {
public:
    // Icons lie this far from the active ship, beyond the ellipse of a long hull.
    static constexpr float ringRadius = 27.0f;

    // Rebuilds the ship icons from the registry and makes the single icons once.
    void StartShips();
    // Places an icon towards a target: at the ring, pushed out of a long hull's ellipse
    // with moveOut, addDist further, flat on the water, drawn with the helpers setting.
    void UpdateIconPosition(GameObject* icon, const Vector3& target, bool moveOut, float addDist = 0);
    void UpdateIconPosition(GameObject* icon, const GameObject* target, bool moveOut, float addDist = 0);
    // Enables or disables every renderer of the object and its children.
    static void EnableRenderer(GameObject* object, bool enable);

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Radar_on_sea>& type);
    static void ResetForTests();

    // The icon templates by eRadarColor (white, green, red, blue, fort, yellow, crate,
    // quest, wreck, fortBlue).
    std::vector<Ref<GameObject>> templates;
    std::vector<Ref<Ship>> ships;
    std::vector<Ref<GameObject>> icons;
    Ref<GameObject> iconFort, iconCrate, iconSurvivor, iconWreck, iconQuest;
    // The fort of the current area, kept from the last refresh that found one.
    Ref<Fort> fort;
    int prevFortColor = -1;
    Vector3 iconQuestBaseScale;
    float time = 0;
    Vector3 pPos;
    static inline bool showFort = true;

private:
    GameObject* MakeIcon(int color);
    void PlaceShipIcons(const Ship* active);
    void PlaceFortIcon();
    void PlaceQuestIcon();
};
