#pragma once
// A place of the world map (a town or a mission place: an island, a treasure island, a
// side-quest giver's base, the match place): a marker on the map's chart, tagged
// "Location", whose local (x, y) is its map position. It shows its icon when the player
// knows it and answers a click with its description. The world map keeps the registry.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class GameObject;
class Material;
class Renderer;
template <class T> class TypeBuilder;

class Location : public Component {
public:
    // Creation, once: the renderer, the party (a pirate place that is no giver's base
    // becomes a smugglers' place), the party after creation and the size (1 for cannibals
    // and smugglers, area mod 2 + 1 for a size the scene left at 0).
    void InitAwake();
    void Awake() override { InitAwake(); }
    // The map opens: the data check, the icons, a conquered town's party, visibility and
    // the marker's scale.
    void OnEnable() override;

    bool IsTown() const { return type == 1; }
    bool IsSideQuestsBase() const { return sideQuestsGiverBase != 0; }
    int GetParty() const { return party; }
    int GetOriginalParty() const { return originalParty; }
    void SetParty(int p) { party = p; }
    // Gives the location the party it had after creation (the player lost the town).
    void RestoreOriginalParty() { party = originalParty; }
    bool In(int a) const { return area == a; }
    // The position on the world map: the marker's local (x, y), z 0.
    Vector3 Pos() const;

    // The marker's renderer is on.
    bool IsVisible() const;
    void Show();
    void Hide();
    // Shows a known town, or a known mission place without a map fleet within 0.6 map
    // units, and hides every other marker; only a change is applied.
    void UpdateVisible();

    // The five fixed island names, a generated name for a mission place (kept in lName),
    // or the town's name from the scene.
    std::string GetName();
    // Builds `description` (side quest, port, fleet, goods, distance, travel time, ships)
    // and `hoursToLocation`.
    void PrepareDescription();
    // Selects the place on the map: description, the switch-to-town and sail buttons and
    // the voyage's destination. Also the "Click" message of a clicked marker.
    void Click();

    // Places a copy of the match map template "Area/Area_Multiplayer_" + mType at the
    // scene origin, for a town turned about the vertical axis by area x 30 degrees; a
    // missing template places nothing.
    void StartMissionMulti(int mType);

    static void Describe(TypeBuilder<Location>& type);

    // Scene fields, in declaration order.
    std::string lName = "Town";
    std::string description;
    // eLoc: mission 0, town 1.
    int32_t type = 0;
    // Owning party (eParty); 0 for a town the player conquered.
    int32_t party = 0;
    // Town size 1 to 4.
    int32_t size = 0;
    int32_t area = 0;
    // ePremiumMap: the premium map that uncovers this town when the player gets it.
    int32_t premiumMap = 0;
    // The place may hold a treasure (a free island when nothing else claims it).
    bool treasureIsland = true;
    // Clouds over this island are storm clouds.
    bool storm = false;
    // eSideQuestsGiver: whose base this is (none 0, Ghost 1, Merchant 2).
    int32_t sideQuestsGiverBase = 0;
    // The place stays off the map until quests unlock it.
    bool hiddenByQuests = false;
    // The party after creation.
    int32_t originalParty = 0;
    Ref<Renderer> r;
    bool initedAwake = false;
    // Sailing hours from the player's area, from the last description.
    int32_t hoursToLocation = 0;

    // The map screen's sail and switch-to-town buttons, found by name on first use.
    static inline Ref<GameObject> buttonStart;
    static inline Ref<GameObject> buttonSwitchToTown;
    // The 20 marker materials, loaded on first use (a missing one stays none).
    static inline std::array<std::shared_ptr<Material>, 20> icon;
    static inline bool iconsLoaded = false;

    static void ResetForTests();

private:
    static void LoadIcons();
    // A town the player conquered is the player's again each time the map looks at it.
    void TakeConqueredParty();
    bool ShouldBeVisible() const;
    void SetMarkerShown(bool on);
    int IconIndex() const;
};
