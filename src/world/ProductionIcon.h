#pragma once
// A label of the town screens that shows the daily production of the player's building of
// its kind in the current town (or the resource it uses). Owned by its screen object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/eBuilding.h"

class TextMesh;
template <class T> class TypeBuilder;

class ProductionIcon : public Component {
public:
    void OnEnable() override;
    static void Describe(TypeBuilder<ProductionIcon>& type);

    eBuilding type = eBuilding::num;
    Ref<TextMesh> text;
    // Show the production when set, the resource use when not.
    bool production = true;
};
