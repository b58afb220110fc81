#pragma once
// The amount panel of the ship and port screens: a slider (bound to the scratch setting)
// picks how many of a good, crew or guns to move, from 1 to max + 1, shown with the
// weight; an optional number pad types the amount. "CargoHelperEnd" with the chosen
// amount goes to the screen that opened it. A component of the panel.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;
class MUI_Slider;
class Renderer;
class TextMesh;
class Window_HelperNumpad;
template <class T> class TypeBuilder;

class CargoHelper : public Component {
public:
    // Opens the panel; max is the largest amount minus 1 (negative: nothing to move, the
    // panel stays closed).
    void StartHelper(int max, int weight, const std::string& name, std::shared_ptr<Material> iconMaterial,
                     GameObject* parent);
    // Opens the number pad for the slider with the largest amount.
    void ShowHelperNumpad();
    // Reports the amount to the parent and closes the panel.
    void End();
    // Shows the name, the amount and the weight from the slider (or the typed number).
    void Print();

    void Update() override;
    void OnDisable() override;

    Ref<Window_HelperNumpad> helperNumPad;
    Ref<TextMesh> sliderText;
    Ref<TextMesh> weightText;
    Ref<Renderer> icon;
    int maxCargoAmount = 1;
    std::string cargoName;
    int weight = 0;
    int moveAmount = 0;
    float time = 0;
    Ref<GameObject> parent;
    Ref<MUI_Slider> helperSlider;

    static void Describe(TypeBuilder<CargoHelper>& type);
};
