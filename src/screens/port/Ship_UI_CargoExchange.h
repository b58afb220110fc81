#pragma once
// The cargo exchange of the port: goods and crew move between two of the player's records
// lying in this town (two ships, or a ship and the warehouse of a town the player owns).
// Nothing is lost or made on the way: what the receiving hold cannot take stays with the
// giver. Opened from the port interface and the cargo shop.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class MUI_Slider;
class TextMesh;
class Transform;
class Window_HelperNumpad;
template <class T> class TypeBuilder;

class Ship_UI_CargoExchange : public Component {
public:
    void ManagePutCargo(int type);
    void ManageGetCargo(int type);
    void MoveCrew1();
    void MoveCrew2();
    void NextManifest(int i);
    void PrevManifest(int i);
    void SelectWarehouse1();
    void SelectWarehouse2();
    void ShowHelperNumpad();
    void ProceedMove();
    void OnSliderChangedCallback(MUI_Slider* slider, float oldValue, float newValue);
    // The picker's line: the good (or the crew), the amount and the weight it moves.
    void PrintSlider();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Ship_UI_CargoExchange>& type);

    static constexpr int crewType = -1;

    Ref<GameObject> noSpaceWondow;
    std::vector<Ref<GameObject>> nextButton;
    Ref<TextMesh> name1, name2, weight1, weight2, crew1, crew2, cannon1, cannon2;
    Ref<Transform> cargo1, cargo2;
    Ref<GameObject> selectWarehouse1, selectWarehouse2;
    Ref<GameObject> helper;
    Ref<Window_HelperNumpad> helperNumPad;
    Ref<TextMesh> sliderText, sliderWeightText;
    std::vector<Ref<GameObject>> button;
    int moveAmount = 1;
    int cargoType = 0;
    bool moveDown = true;
    Ref<MUI_Slider> helperSlider;
    std::shared_ptr<Manifest> m1, m2;
    int maxCargoAmount = 1;
    std::shared_ptr<Manifest> from, to;

private:
    void Open();
    void OpenGoodPicker(int type, bool down);
    void OpenCrewPicker(bool down);
    void OpenPicker();
    void ClosePicker();
    void Step(int i, bool next);
    void SelectWarehouse(int slot);
    void DrawGrid(int slot);
    void WriteName(int slot);
    void WriteCrewAndWarehouse();
    void MoveGoods();
    void MoveCrew();
    bool BothShips() const;
};
