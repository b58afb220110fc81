#pragma once
// The shipyard's sell window: sells the active ship for a price by the player's level and
// the town's size, asking first for a bought or special ship. A component of the window.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_SellShip : public Component {
public:
    void SetManifest(std::shared_ptr<Manifest> mi);
    void OnSellShip() { OnMakeSellShip(false); }
    void OnMakeSellShip(bool confirm);
    void ConfirmSellCallback(bool ret);

    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_SellShip>& type);

    Ref<TextMesh> textName, textPrice, textInfo;
    Ref<GameObject> buttonClose;
    std::shared_ptr<Manifest> m;
};
