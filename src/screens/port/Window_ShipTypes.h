#pragma once
// The table of the 26 ship classes: per class its name, how many ships of it the player
// owns, and the ranges of its sails, hull, crew, cannons and cargo over its types. A
// component of the table's window, filled each time it is shown.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class Window_ShipTypes : public Component {
public:
    static constexpr int firstClass = 1;
    static constexpr int lastClass = 26;

    void OnEnable() override;

    static void Describe(TypeBuilder<Window_ShipTypes>& type);

    Ref<TextMesh> nameText, shipsText, sailText, hullText, crewText, cannonText, cargoText;
};
