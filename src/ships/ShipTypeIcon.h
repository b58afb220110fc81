#pragma once
// The icon of a ship class: its translated name and, when the player owns ships of that
// class, their number and the "owned" material. A HUD component refreshed when enabled.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/eShipType.h"

class Material;
class TextMesh;
template <class T> class TypeBuilder;

class ShipTypeIcon : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    static void Describe(TypeBuilder<ShipTypeIcon>& type);

    eShipType type = eShipType::sloop;
    std::shared_ptr<Material> materialOK;
    // The renderer's material at creation.
    std::shared_ptr<Material> materialNO;
    Ref<TextMesh> text;
};
