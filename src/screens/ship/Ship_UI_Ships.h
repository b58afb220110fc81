#pragma once
// The fleet list: one line per ship of the player's fleet at sea (or, in the match lobby,
// per ship that can take part, within the lobby's tier range). In the lobby the chosen
// ship is remembered per tier in the preferences store when the player leaves the list.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
class Ship_UI_ShipLine;
class Transform;
template <class T> class TypeBuilder;

class Ship_UI_Ships : public Component {
public:
    void SetMultiplayerMatchingTiers(int minTier, int maxTier);
    void OnBack();
    void SaveMultiSelectedShip();
    // The line of the ship to choose after building the lobby list: none when a listed
    // ship is already chosen; else the most recent stored choice in the tier range whose
    // ship is listed, else the first listed ship in the range.
    Ship_UI_ShipLine* SelectLastMultiShip();

    // The preference keys of a tier's stored choice.
    static std::string SelectedShipUIDKey(int tier);
    static std::string SelectedShipDateKey(int tier);
    // A tier lies within [minTier, maxTier] (no limit while minTier is below 0).
    bool InTierRange(int tier) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Ship_UI_Ships>& type);

    float height = 1;
    Ref<GameObject> linePrefab;
    std::vector<Ref<GameObject>> line;
    Ref<Transform> linesParent;
    Ref<GameObject> scrollerObject;
    int minTier = -1;
    int maxTier = -1;

    // The lines built, each with its ship.
    std::vector<Ship_UI_ShipLine*> Lines() const;

private:
    Routine Build();
};
