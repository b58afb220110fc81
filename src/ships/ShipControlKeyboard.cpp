// The fleet control's keyboard step at sea: what the view shortcuts do. Run by the
// per-frame step once the fleet is found and while there is an active ship. The shortcuts
// that click HUD buttons (fire, batteries, ammunition, screens) come with those buttons.
#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "platform/core/GameObject.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/IngameUI.h"

namespace {

// A HUD button counts when it exists and is shown together with all its parents.
bool Available(const Ref<GameObject>& button) { return button && button->activeInHierarchy(); }

bool Pressed(KbdShortcut shortcut) { return KeyboardShortcuts::GetKeyDown(shortcut); }

}  // namespace

void ShipControl::UpdateKeyboard() {
    // While a screen holds the keys only the shortcuts that close screens act, and those
    // screens are not part of the sea scene yet.
    if (LockGameInput::IsLockedInputKeys()) return;
    if (IngameUI::IsVisible()) {
        if (Pressed(KbdShortcut::NextShip)) ChangeShip(+1);
        const bool atSea = !Player::IsInTown();
        if (atSea && Pressed(KbdShortcut::ZoomOnOff)) ZoomOnOff();
        if (atSea && Pressed(KbdShortcut::TopView)) SwitchTopView();
        return;
    }
    // The HUD is hidden (the spyglass overlay shows): the overlay's button leaves it.
    if (Pressed(KbdShortcut::ZoomOnOff) && Available(hideSpyglassButton))
        hideSpyglassButton->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
    if (Pressed(KbdShortcut::TopView) && Available(hideSpyglassButton)) SwitchTopView();
}
