#pragma once
// The shop window's description box: a product's name, description and price with its buy
// buttons, or a plain message in the same box. The component sits on the box's object;
// the ship box (IAPItemDescriptionShip) adds the ship's figures.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class IAPItemDescription : public Component {
public:
    Ref<GameObject> group() const { return gameObject(); }

    Ref<GameObject> bkg;
    Ref<TextMesh> name, descr, price;
    Ref<GameObject> button, buttonDisabled;
    // Measured once: twice the description text's first half-height, the background's
    // first vertical scale and local height (-1 until measured).
    float initLineSize = -1, initBkgScale = -1, initBkgPos = -1;

    static void Describe(TypeBuilder<IAPItemDescription>& type);
};
