/*
 * Runs a coroutine from Start that checks the player's level once, waits for the delay and then
 * opens the box.
 */
#include "ui/game/ShowMessaageBox.h"

#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "screens/Mission_UI.h"
#include "state/Player.h"

void ShowMessaageBox::Describe(TypeBuilder<ShowMessaageBox>& type) {
    type.Field("text", &ShowMessaageBox::text)
        .Field("maxLevel", &ShowMessaageBox::maxLevel)
        .Field("delay", &ShowMessaageBox::delay);
}
REGISTER_COMPONENT(ShowMessaageBox, Component)

void ShowMessaageBox::Start() { StartCoroutine(StartYielded()); }

Routine ShowMessaageBox::StartYielded() {
    // The limit is inclusive: with maxLevel 3, level 3 still gets the box and level 4 does not.
    if (Player::GetLevel() > maxLevel) co_return;
    co_await WaitForSeconds{delay};
    Mission_UI::MessageBox(text);
}
