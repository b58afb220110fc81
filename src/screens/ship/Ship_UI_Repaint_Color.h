#pragma once
// One colour button of the repaint screen: a preset swatch (its colour read from a preset
// material or given), a free colour slot, or one of the two symbol-colour selectors. It
// shows its colour and its "Selection" mark when it matches what is being painted.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "screens/ship/RepaintColorType.h"

class GameObject;
class Material;
class Ship_UI_Repaint;
template <class T> class TypeBuilder;

class Ship_UI_Repaint_Color : public Component {
public:
    void SetType(RepaintColorType t, std::shared_ptr<Material> m, int i, const Color& c, bool custom);
    void SetType(RepaintColorType t, std::shared_ptr<Material> m, int i, const Color& c, bool custom,
                 bool sailSymbolColorSelection);
    // A preset part takes "_Color" + colorIndex of its material unless customised; the
    // button's own material then shows the colour.
    void UpdateColor();
    void UpdateSelected();
    void SetSelected(bool sel);
    void OnSetSelectedColor() { UpdateSelected(); }
    const Color& GetColor() const { return color; }
    int GetColorIndex() const { return colorIndex; }
    // The object shown or hidden with the button (its parent, else itself).
    GameObject* Holder() const;

    static void Describe(TypeBuilder<Ship_UI_Repaint_Color>& type);

    RepaintColorType type = RepaintColorType::Hull;
    std::shared_ptr<Material> material;
    Color color{1, 1, 1, 1};
    int colorIndex = 1;
    Ref<Ship_UI_Repaint> repaintScript;
    bool isSelected = false;
    Ref<GameObject> selection;
    bool customized = false;
    bool isSailSymbolColorSelection = false;

private:
    Ship_UI_Repaint* Screen();
};
