/*
 * Fills a table of ship classes each time the window is enabled, with each class's name beside the
 * number of such ships the player has. The columns are single multi-line texts, so a row exists
 * just by equal line counts. The remaining columns come ready-made from ShipData.
 */
#include "screens/port/Window_ShipTypes.h"

#include <string>

#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eShipType.h"

// Stops the build when the enum's size changes, until lastClass is adapted.
static_assert(Window_ShipTypes::lastClass == ToInt(eShipType::num) - 1, "every class but the cargo");

void Window_ShipTypes::Describe(TypeBuilder<Window_ShipTypes>& type) {
    type.Field("nameText", &Window_ShipTypes::nameText)
        .Field("shipsText", &Window_ShipTypes::shipsText)
        .Field("sailText", &Window_ShipTypes::sailText)
        .Field("hullText", &Window_ShipTypes::hullText)
        .Field("crewText", &Window_ShipTypes::crewText)
        .Field("cannonText", &Window_ShipTypes::cannonText)
        .Field("cargoText", &Window_ShipTypes::cargoText);
}
REGISTER_COMPONENT(Window_ShipTypes, Component)

void Window_ShipTypes::OnEnable() {
    std::string names, counts;
    // Both strings gain one line per class, even for a count of 0, which prints "-". Skipping a
    // class in one of them would shift the rows below: counts 0 and 3 give "-" above "3".
    for (int cls = firstClass; cls <= lastClass; ++cls) {
        names += ShipData::GetClassName(static_cast<eShipType>(cls)) + "\n";
        const int n = Player::CountShipOfType(cls);
        counts += (n > 0 ? std::to_string(n) : std::string("-")) + "\n";
    }
    ScreenWidgets::Print(nameText.get(), names);
    ScreenWidgets::Print(shipsText.get(), counts);
    ScreenWidgets::Print(sailText.get(), ShipData::sailText);
    ScreenWidgets::Print(hullText.get(), ShipData::hullText);
    ScreenWidgets::Print(crewText.get(), ShipData::crewText);
    ScreenWidgets::Print(cannonText.get(), ShipData::cannonText);
    ScreenWidgets::Print(cargoText.get(), ShipData::cargoText);
}
