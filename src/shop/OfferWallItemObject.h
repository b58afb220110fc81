#pragma once
// One row of the offer wall screen: the offer's icon, name and what its button does, the
// button and the description button. The screen copies the hidden template row for each
// offer; the widgets are set in the scene.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Renderer;
class TextMesh;
class Transform;
struct OfferWallItem;
template <class T> class TypeBuilder;

class OfferWallItemObject : public Component {
public:
    static void Describe(TypeBuilder<OfferWallItemObject>& type);

    Ref<GameObject> group;
    Ref<GameObject> button;
    Ref<Renderer> icon;
    Ref<TextMesh> name;
    Ref<TextMesh> installInfo;
    Ref<GameObject> descriptionButton;
    // On the template row only: where the next row goes.
    Ref<Transform> nextPos;
    std::shared_ptr<OfferWallItem> offer;
};
