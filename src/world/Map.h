#pragma once
// The world-map screen's component of the sea scene and the registry of the world's
// locations: while its screen object is on it is `instance`, and each opening rebuilds the
// registry of the scene's markers, labels the places and makes every ship immune at the
// normal game speed. Its buttons start the scene moves (a voyage, a town switch, back to
// the sea). The registry, the distances in miles, the nearest-place searches and the
// random pickers are statics, used by every subsystem. Game thread only.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "world/ShipsListPort.h"

class Fleet;
class GameObject;
class Location;
class MUI_Scroll;
struct Quaternion;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class Map : public Component {
public:
    // ---- Registry -------------------------------------------------------------------------
    // Rebuilds `locations` from the active scene objects tagged "Location", in the engine's
    // order, making the screen's object active first (the markers are below it) and
    // creating each marker's Location once.
    static void InitLocations();
    // The first registered location of the area, or none.
    static Location* GetLocation(int area);
    // The registry itself; none before the first build.
    static std::optional<std::vector<Ref<Location>>>& GetAllLocations() { return locations; }
    // Location::GetName of the area's location, or the empty text.
    static std::string GetLocationName(int area);
    // Location::Pos of the area's location, or (0, 0, 0).
    static Vector3 GetLocationPos(int area);

    // ---- Units and distances ----------------------------------------------------------
    // Map units to miles and back, by the current screen's `mileMul` (55.3 without a
    // screen).
    static float Map2Miles(float p);
    static float Miles2Map(float p);
    // Whole miles between two areas' locations (truncated toward zero); 0 when either is
    // missing (the open sea -1 has none).
    static int GetDistanceInMiles(int area1, int area2);
    static int GetDistanceInMiles(const Location* l1, const Location* l2);
    // Miles between two locations, or a location and a map position; 0 without a location.
    static float GetDistanceInMilesFlt(const Location* l1, const Location* l2);
    static float GetDistanceInMilesFlt(const Location* l, const Vector3& mapPos);
    // Every location strictly nearer than the range (miles) to Player::mapPos, in registry
    // order; an empty list without a registry.
    static std::vector<Location*> GetLocationsInRangeMiles(float rangeInMiles);

    // ---- Nearest searches --------------------------------------------------------------
    // All three: the location nearest to Player::mapPos among those strictly closer than
    // the range (miles); of two at the same distance the earlier in the registry. None
    // without one.
    static Location* FindNearestLocationToPlayerPosition(float rangeInMiles);
    // Skips places hidden by quests unless known or unlocked.
    static Location* FindNearestLocationToPlayerPositionPossibleToUncover(float rangeInMiles);
    // Only known towns that hold a ship of the player's or that the player can sail to.
    static Location* FindNearesAvailableTownToPlayerPosition(float rangeInMiles);

    // ---- Pickers: a random candidate (registry order, engine's generator) --------------
    // A town the player does not know that quests do not hide.
    static Location* GetRandomUncoveredTown();
    // A known nation town (party 12 or lower, the player's conquests included).
    static Location* GetRandomKnownTown();
    // A known nation town whose civil fleet the player could still intercept; logs the
    // candidates.
    static Location* GetRandomKnownTownForCivilFleet();
    // The areas of the known nation towns in registry order; none (not an empty list)
    // when there is none.
    static std::optional<std::vector<int>> GetTownsForEconomy();
    // The giver's base; none for eSideQuestsGiver none.
    static Location* GetSideQuestsGiverBaseLocation(int giver);
    // A free treasure island less than 5 map units from the town; -1 when there is none.
    static int GetRandomTreasureIslandLocationAround(const Location* town);
    // The area of a random free island (IsLocationFreeIslandArea), -1 when there is none.
    static int GetRandomFreeIslandArea();
    // A place that is not a town, may hold a treasure, is no side-quest base, is not hidden
    // by quests, holds no treasure yet, carries no quest marker and is not the smugglers'
    // meeting place.
    static bool IsLocationFreeIslandArea(const Location* l);
    // Locations whose party after creation is p; one hidden by quests counts only when
    // includeHidden is set or it is known or unlocked.
    static int CountLocationsOfParty(int party, bool includeHidden);
    // The areas of the free islands strictly inside the circle whose diameter joins the two
    // areas' locations, in registry order; none when there is none or a location is missing.
    static std::optional<std::vector<int>> GetFreeMissionLocationBetween(int area1, int area2);
    // Logs the town numbers 100 to 199 that no location uses (a developer aid).
    static void PrintFreeTowns();

    // ---- Selection on the screen --------------------------------------------------------
    // Shows the description window of the selected place or fleet (the screen's panel).
    static void ShowDescriptionWindow();

    // Places a copy of the marker effect (an eParticleSelection, clamped to the templates)
    // in front of the marker, as its child; none without a template.
    GameObject* PlaceEffect(int effect, GameObject& marker);

    // Repeats the click on the current selection so that its description is fresh.
    void UpdateDescription();

    // ---- Centring the chart ------------------------------------------------------------
    // Asks for the chart to be centred on l at the next opening. A pending request kept
    // until the next level is not replaced by one that is not.
    static void CenterOnLocationAfterOpen(Location* l, bool keepUntilNewLevel, bool keepAfterNewLevel);
    // The same for a side-quest giver's base; always replaces the pending request.
    static void CenterOnSideQuestsGiverBaseLocationAfterOpen(int giver, bool keepUntilNewLevel,
                                                             bool keepAfterNewLevel);
    // Scrolls the chart to l now, or two frames later.
    void CenterOnLocation(Location* l, bool waitYield);
    // The chart's horizontal scale (1 without a screen or chart).
    static float GetScrollScale();

    // ---- Scene moves (the screen's buttons) ------------------------------------------------
    // Each sets the normal game speed and runs one move: a fade to black over 1 s, the step
    // (the voyage's end, the town switch, or none), maybe an advertisement, and a fresh load
    // of the sea scene. A press while a move runs does nothing.
    void SetSail();
    void SwitchToTown();
    void StartOpenWorld();
    void StartOpenWorldFleet();
    bool IsLoadingNewLocation() const { return busy; }

    // ---- The ships list by port (a panel of the screen) -------------------------------------
    // The player's ship records (those whose live ship, if any, is of the player's party)
    // grouped by area: the player's area first, the others ascending (the open sea, -1,
    // first among them), each in the order of the records.
    void PrepareShipsList();
    // Rebuilds the groups and the panel's rows from the templates, from the first visible
    // row down to the panel's lower anchor.
    void FillShipsList();
    // Each frame: dragging the panel and holding its arrow buttons scroll it a row at a time.
    void StepScrollShipsList();
    // Opens or closes the panel (the object of shipsListMain); fills it when it opens.
    void OnClickSwitchShowShipsList();
    void OnClickShipsListPrev();
    void OnClickShipsListNext();
    // Folds or unfolds the group of that index.
    void OnClickShipsListSwitchShowPortShips(int idx);
    void OnClickShipsListPort(int idx) { OnClickShipsListSwitchShowPortShips(idx); }
    // idx = group × 1000000 + ship: centres the chart on the group's port (the ship icon
    // for the open sea) and goes back to the starting zoom.
    void OnClickShipsListShip(int idx);
    void Update() override;

    // ---- The match lobby -------------------------------------------------------------------
    // The HUD's match start: Player::StartMulti, then the locations are kept for the
    // lobby's shop.
    static void StartMulti();
    // The match scene loads: the kept locations go.
    static void OnLoadingMultiplayerLevel();
    // After a match: BackFromSessionMenu (5) destroys the locations kept for the match
    // shop; any other result keeps them again when a map screen exists.
    static void BackFromMulti(int result);

    // Component fields by name (mileMul, show, hide, the templates and buttons).
    static void Describe(TypeBuilder<Map>& type);

    // Opening: the registry is rebuilt, places get their labels, every ship is immune and
    // the game runs at speed 1; closing removes the labels, ends the immunity and restores
    // the speed it had before.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    // The centring due after the opening frame's updates.
    void LateUpdate() override;

    static inline Ref<Map> instance;
    // A scene move is running (quests and the HUD refuse actions meanwhile).
    bool busy = false;
    // The twelve month numerals of the date line.
    static constexpr std::array<const char*, 12> monthText{"I",   "II", "III", "IV", "V",  "VI",
                                                          "VII", "VIII", "IX", "X",  "XI", "XII"};
    // The pending centring of the next opening.
    static inline Ref<Location> centerOnLocationAfterOpen;
    static inline int centerOnSideQuestsGiverBaseAfterOpen = 0;
    static inline bool centerOnLocationKeepUntilNewLevel = false;
    static inline bool centerOnLocationKeepAfterNewLevel = false;
    // All locations of the world map; none before the map is set up.
    static inline std::optional<std::vector<Ref<Location>>> locations;
    // The holder of the locations kept for the match lobby's shop, or none.
    static inline Ref<GameObject> groupLocationsForMultiShop;
    // The place or fleet selected on the screen.
    static inline Ref<Location> activeLocation;
    static inline Ref<Fleet> activeFleet;

    // Miles per map unit.
    float mileMul = 55.3f;
    // Shown, respectively hidden, when the description window opens.
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;
    // The game speed before the map opened; -1 before the first opening.
    float timeScaleBeforeMap = -1.0f;
    // The date line; templates of a place's label, its plate and a town's good icon.
    Ref<TextMesh> text;
    Ref<GameObject> textLocation;
    Ref<GameObject> textLocationBkg;
    Ref<GameObject> cargoIcon;
    // The player's ship on the chart.
    Ref<GameObject> myShipIcon;
    // The scrolling chart; the markers are its descendants.
    Ref<MUI_Scroll> scroll;
    // Marker effects by eParticleSelection (mission, baseUnderSiege, passenger, quest,
    // sideQuest).
    std::vector<Ref<GameObject>> effectTemplates;
    // Made at opening: a label per registered location, two effects per location.
    std::vector<Ref<GameObject>> texts;
    std::vector<Ref<GameObject>> particles;
    Vector3 scrollInitPos;
    bool scrollInitLate = false;
    Ref<GameObject> buttonMultiplayerDescription;
    Ref<GameObject> buttonMultiplayerEnter;
    Ref<GameObject> closeButton;
    Vector3 defaultScrollScale{1, 1, 1};

    // The ships list's objects and templates.
    Ref<GameObject> anchorLowerLeft;
    Ref<GameObject> shipsListMain;
    Ref<GameObject> shipsListBkg;
    Ref<GameObject> shipsListScrollPrev;
    Ref<GameObject> shipsListScrollNext;
    Ref<TextMesh> shipsListPortText;
    Ref<GameObject> shipsListPortSwitchShow;
    Ref<GameObject> shipsListPortSwitchHide;
    Ref<GameObject> shipsListShipText;
    float shipsListScrollSpeed = 5;
    float shipsListScrollButtonsSpeed = 10;
    bool shipsListScaleScrollSpeed = true;
    std::vector<ShipsListPort> currentShipsList;
    std::vector<Ref<GameObject>> shipsListItems;
    float shipsListInitBkgTextSize = -1;
    Vector3 shipsListInitBkgPos;
    Vector3 shipsListInitBkgScale{-1, -1, -1};
    int shipsListFirstVisibleIndex = 0;
    float shipsListScrollSum = 0;
    float shipsListScrollUpPressTime = 0;
    float shipsListScrollDownPressTime = 0;
    bool shipsListDragChecked = false;
    bool shipsListDragging = false;
    // Whether a group is unfolded, by area; an area without an entry is.
    static inline std::map<int, bool> showShipsFromPort;

    static void ResetForTests();

private:
    // The steps of an opening.
    void UpdateMultiplayerButtons();
    void WriteDateLine();
    void PlaceShipIcon();
    void LabelLocation(size_t slot, Location& loc, float s);
    std::string LabelText(Location& loc, size_t slot);
    void AddGoodIcon(const Location& loc, GameObject& label, float s);
    // A tap on the label selects its place: its click goes to the marker, its click box
    // covers its plate.
    void MakeLabelSelect(GameObject& label, GameObject& marker, const Transform& plate);
    // Moves labels that would cover one another apart (the labels' scale s).
    void SpreadLabels(float s);
    void SetTemplatesActive(bool on);
    void DropLabels();
    // Scrolls the chart so that the world point is in the middle of the screen.
    void ScrollToWorld(const Vector3& worldPos, const Vector3& from);
    Routine CenterRoutine(Ref<Location> l, bool waitYield);
    // The move's routine; the step runs after the fade.
    Routine SceneMove(std::function<void()> step);
    void StartSceneMove(std::function<void()> step);
    // The ships list: whether the list was cut at the anchor in the last fill.
    bool ShipsListCut() const;
    bool ShipsListShown() const;
    GameObject* AddShipsListRow(GameObject& original, const Vector3& at, const Quaternion& rotation,
                                const std::string& text, int param);
    float ArrowHeldDelta(GameObject* button, float& pressTime, float sign);
    bool shipsListCut_ = false;

    // Moves every registered location under the holder object that survives scene loads.
    static void KeepLocationsForMultiShop();
    // Destroys the kept locations and the holder, and drops the registry.
    static void DestroyLocationsForMultiShop();

    // True while InitLocations switches the screen's object on from its own OnEnable.
    static inline bool building_ = false;
};
