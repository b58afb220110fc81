#pragma once
// The information panel of the active ship (name, class, hold, sails, hull, crew, guns,
// speeds, captains, cargo view, standing order) and the stat texts every screen prints a
// ship record with. The panel is a component of its screen; the texts are static.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class Routine;
class Ship;
class ShipDataElement;
class TextMesh;
class Transform;
struct GameConditionResult;
class Window_GiftGiver;
template <class T> class TypeBuilder;

class Ship_Info : public Component {
public:
    // ---- Stat texts of a record ----
    static std::string SailTextNum(const Manifest& m);
    static std::string HullTextNum(const Manifest& m);
    static std::string CrewTextNum(const Manifest& m);
    static std::string GunsTextNum(const Manifest& m);
    static std::string CargoTextNum(const Manifest& m, bool addcurr);
    static std::string CargoTextNum(const Manifest& m) { return CargoTextNum(m, true); }
    static std::string HullText(const Manifest& m);
    static std::string SailText(const Manifest& m);
    static std::string CrewText(const Manifest& m);
    static std::string GunsText(const Manifest& m);
    static std::string MinCrewText(const Manifest& m);
    static std::string CargoText(const Manifest& m, bool addcurr);
    static std::string CargoText(const Manifest& m) { return CargoText(m, true); }
    static std::string SpeedText(const Manifest& m, bool widespace);
    static std::string SpeedText(const Manifest& m) { return SpeedText(m, true); }
    // A speed in knots with one decimal that is left out when 0: truncated toward zero
    // (the stat texts) or rounded half to even (the panel).
    static std::string SpeedNumber(float knots, bool round);

    // The values of a ship type as the shipyard, the shop and the ship book print them,
    // from a record of the type: the stat texts, the speed in knots, the side speed, and
    // the steam speed in knots for a steamer, else twice the dead angle in degrees.
    struct TypeValues {
        std::string sails, hull, cargo, crew, cannons, speed, sideSpeed, deadAngle;
    };
    static TypeValues TypeValuesOf(const Manifest& m, const ShipDataElement& type, bool cargoWithLoad);

    // ---- The panel ----
    void NextManifest();
    void PrevManifest();
    void SetAIType(int ai);
    void ShowOpis(int cargo);
    void UpdateCaptains1();
    void UpdateButtons();
    void PrintShip();

    void GameCondition_CanShowSwitchToCargoExchange(GameConditionResult& r);
    void GameCondition_IsCustomizeNotAvailableForShip(GameConditionResult& r);
    void GameCondition_IsCustomizeAvailableForShip(GameConditionResult& r);
    void GameCondition_IsCustomizeGrayVisible(GameConditionResult& r);
    void GameCondition_IsUpgradesNotAvailableForShip(GameConditionResult& r);
    void GameCondition_IsUpgradesAvailableForShip(GameConditionResult& r);
    void GameCondition_IsUpgradesGrayVisible(GameConditionResult& r);
    void GameCondition_IsRepairAvailableForShip(GameConditionResult& r);
    void GameCondition_IsRepairNotNecessary(GameConditionResult& r);
    void GameCondition_IsRepairGrayVisible(GameConditionResult& r);

    // Hands the shown ship to the gift window (giving it to another player's account).
    void OnShowGiftGiverWindow();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeBuilder<Ship_Info>& type);

    Ref<GameObject> nextButton, prevButton;
    Ref<Transform> cargoAnchor;
    Ref<TextMesh> title, textCaptains;
    Ref<GameObject> buttonNoCaptains;
    Ref<TextMesh> textType, weight, text, text2, text3, text3b, text4, text4b, text5, text5b, textOpis,
        textHelpDeadAngle;
    std::vector<Ref<GameObject>> button;
    Ref<GameObject> captainButtonPrefab;
    Ref<GameObject> isPirateInfoButton;
    Ref<Window_GiftGiver> windowGiftGiver;
    Ref<Ship> ship;
    std::vector<Ref<GameObject>> captainButtons;
    int time = 0;

    static inline Ref<Ship_Info> instance;
    static void ResetForTests() { instance = nullptr; }

private:
    void PrintSpeed(const Manifest& m);
    Routine ShowCargo();
    Routine ShowCaptains();
    void Step(bool next);
    bool CustomizeNotAvailable() const;
    bool UpgradesNotAvailable() const;
    bool RepairCondition(bool damaged) const;
};
