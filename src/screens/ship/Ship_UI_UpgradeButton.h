#pragma once
// One button of the upgrade tree: its upgrade, the upgrade it needs and its base price are
// set in the scene, so the scene defines the tree. Shown, it reads the active ship's record
// and looks owned, buyable or out of reach; a tap opens its description in the upgrade
// window four levels above it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Collider;
class Manifest;
class Material;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_UpgradeButton : public Component {
public:
    // truncate(base price × the record's upgrade price multiplier) in 32-bit floats; the
    // active ship's record when the button has none (0 without either).
    int Price() const;
    static int Price(int basePrice, float priceMul);
    void Click();
    // The look for the record: hidden when its type blocks the upgrade, else owned,
    // ready or disabled, with the name (and the price while not owned).
    void Refresh();

    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_UpgradeButton>& type);

    int id = 0;
    int previous = 0;
    int price = 100;
    std::shared_ptr<Material> materialReady, materialOK, materialDisabled;
    Ref<TextMesh> title;
    std::shared_ptr<Manifest> m;
    Ref<Collider> box;

private:
    std::shared_ptr<Material> CurrentMaterial() const;
};
