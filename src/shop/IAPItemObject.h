#pragma once
// One row of the shop window: the buy button (and its disabled look) with the money and
// gold price texts beneath each, the icon, the name and the description button. The
// component sits on the row template; every row is a copy of it, whose parts the copy
// points at. The window fills the product and its translated description.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/IAPShopItem.h"

class GameObject;
class Renderer;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class IAPItemObject : public Component {
public:
    Ref<GameObject> group() const { return gameObject(); }

    Ref<GameObject> button, buttondisabled;
    Ref<Renderer> itemIcon;
    Ref<TextMesh> name, price, priceGold;
    Ref<GameObject> iconGold;
    Ref<TextMesh> priceDisabled, priceGoldDisabled;
    Ref<GameObject> iconGoldDisabled;
    Ref<GameObject> descriptionButton;
    Ref<Transform> nextPos;  // on the template only: one row below it

    std::string descriptionText;
    std::optional<IAPShopItem> shopItem;
    std::string sku;

    static void Describe(TypeBuilder<IAPItemObject>& type);
};
