#pragma once
// The ship-plans window: the player's blueprints, one row a plan with its ship's values.
// A complete plan builds its ship in one of the player's towns with a shipyard, cheaper the
// higher the shipyard's level; an incomplete one is developed by the town's construction
// office for gold, a fixed share a day (one development a town). Opened from the port root;
// a component of the window.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class Window_ShipPlans : public Component {
public:
    // The gold and the days of a development are this times the plan's build price and
    // this times its class's tier, for the whole plan; the configuration keys
    // "ConstructionOfficeShipCostMul" and "ConstructionOfficeDaysMulTier" replace them.
    static inline float constructionOfficeShipCostMul = 2.0f;
    static inline float constructionOfficeDaysMulTier = 7.0f;

    // What a development of the rest of a plan asks.
    struct DevelopmentOffer {
        int cost = 0;
        int percentPerDay = 0;
        // The days it takes at that rate (the last day may add less).
        int shownDays = 0;
    };
    // For a plan at `percent` of a type of that build price and tier, in an office that
    // lowers cost and time by `lowering` percent.
    static DevelopmentOffer OfferDevelopment(int buildPrice, int tier, int percent, int lowering);
    // The price paid for a plan of that build price at a shipyard of that level: the whole
    // price at level 1, 0.95 of it at level 2 ... 0.80 at level 5, truncated; exact.
    static int BuildPriceAtShipyard(int buildPrice, int shipyardLevel);
    // Takes the two factors from the configuration where it has them.
    static void ReadTunables();

    // Bound to the build buttons: pays the plan's price at this town's shipyard and adds the
    // ship to the fleet. The plan stays and can be built again.
    void BuildShip(int id);
    // Bound to the start buttons: asks the player to pay for developing the plan here.
    void AddToConstructionOffice(int id);
    // Bound to the info buttons: where the plan is developed and the days left.
    void ShowConstructionOfficeInfo(int id);
    // Message-box answers: a yes starts the asked development; both show the window again.
    void OnAddConstructionOfficeInfoResult(bool ret);
    void OnCloseConstructionOfficeInfo(bool ret);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Window_ShipPlans>& type);

    Ref<TextMesh> descriptionText, sailText, hullText, crewText, cannonText, cargoText, nameText, shipsText;
    Ref<GameObject> button, buttonStartConstructionOffice, buttonConstructionOfficeInfo;
    // The scrolled parent of the rows.
    Ref<GameObject> scroller;
    float spaceY = 0.9f;
    // The objects made for the rows.
    std::vector<Ref<GameObject>> tmpObj;
    // The development the open question asks for.
    int currConstructionOfficeId = 0;
    int currConstructionOfficeCost = 0;
    int currConstructionOfficePercentPerDay = 0;

    static void ResetForTests();

private:
    void BuildList();
    void ShowTemplates(bool on);
    // A copy of the template at row k (at the build button's height, spaceY lower a row),
    // scaled, under the scroller and kept in tmpObj.
    GameObject* CopyAtRow(GameObject* original, int k);
    void PrintAtRow(TextMesh* column, int k, const std::string& s);
    void ShowAgain();
};
