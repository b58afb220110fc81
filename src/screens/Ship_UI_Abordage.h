#pragma once
// The boarding screen of the sea HUD: it finds a ship lying alongside the active ship (one
// that struck its colours, a floating cargo, one of the player's own), shows both holds,
// crews and guns, moves goods, crew and cannons between them within the receiving hold
// and crew room, takes a floating cargo whole and captures the other ship by manning it
// with its minimum crew. One instance on the sea HUD; none during a match.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CargoHelper;
class CargoHold;
class GameObject;
class Manifest;
class Material;
class Renderer;
class Ship;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class Ship_UI_Abordage : public Component {
public:
    // Handlers of the screen's widgets.
    void Abordage();
    void AbordageTakeAll();
    void AbordageCaptureShip();
    void AbordageMoveCrew1();
    void AbordageMoveCrew2();
    void AbordageMoveCannon1();
    void AbordageMoveCannon2();
    void PutCargo(int type);
    void GetCargo(int type);
    void EndAbordage();
    void CargoHelperEnd(int amount);

    // The ship the screen works on (the ship actor keeps such a floating cargo).
    bool IsAShip(const Ship* ship) const;
    void EndAbordageNow();
    bool CanCaptureShip() const;
    // Moves `amount` men from m1 to m2 with the refusal and the capture rules; false when
    // refused or nothing moved.
    bool MoveCrew(const std::shared_ptr<Manifest>& m1, const std::shared_ptr<Manifest>& m2, int amount);
    // The boarding screen object is shown.
    bool IsScreenShown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Ship_UI_Abordage>& type);
    static void ResetForTests();

    static inline Ref<Ship_UI_Abordage> instance;
    static inline bool abordage = false;

    Ref<GameObject> noSpaceWondow;
    Ref<Transform> circle;
    Ref<TextMesh> title;
    Ref<TextMesh> name1, name2, weight1, weight2, crew1, crew2, cannon1, cannon2;
    Ref<Transform> cargo1, cargo2;
    Ref<GameObject> takeAllButton, captureShipButton, noCaptureShipButton, floatingCargoButton;
    Ref<GameObject> arrowDown, arrowUp;
    Ref<GameObject> mainScreen, abordageScreen;
    Ref<GameObject> abordageNoCaptureInfo;
    Ref<CargoHelper> helper;
    Ref<Renderer> bkg1, bkg2;
    std::shared_ptr<Material> matCargo, matShip, matEnemy;
    Ref<GameObject> captainWindow;
    Ref<TextMesh> captainText;
    Ref<Ship> aShip, myShip;
    float time = 0;
    int cargoType = 0;
    std::shared_ptr<Manifest> from, to;
    std::shared_ptr<CargoHold> myShipHold, aShipHold;

private:
    void Search();
    bool IsFloatingCargo() const;
    bool IsOwnParty() const;
    void FindHiddenGold();
    void FindTreasureMap();
    void ShowGrids();
    void RedrawGrids();
    void PrintTexts();
    void PrintSide(const Ship* ship, TextMesh* name, TextMesh* weight, TextMesh* crew, TextMesh* cannon,
                   Renderer* bkg, bool floating);
    void OpenCrewPicker(bool down);
    void OpenCannonPicker(bool down);
    void OpenGoodPicker(int type, bool down);
    void SetDirection(bool down);
    // The ship of the player's party joins the fleet (slave ships and captures).
    void Capture(const std::shared_ptr<Manifest>& m);
};
