/*
 * Polls the OfferWall each frame and shows or hides the button to match; Start hides it until the
 * first poll.
 */
#include "shop/OfferWall_OpenButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "shop/OfferWall.h"

void OfferWall_OpenButton::Describe(TypeBuilder<OfferWall_OpenButton>& type) {
    type.Field("button", &OfferWall_OpenButton::button);
}
REGISTER_COMPONENT(OfferWall_OpenButton, Component)

void OfferWall_OpenButton::Start() {
    if (button) button->SetActive(false);
}

void OfferWall_OpenButton::Update() {
    if (!button) return;
    const bool visible = OfferWall::instance && OfferWall::instance->IsOpenButtonVisible();
    // SetActive is called just when the state changes, not on every frame.
    if (button->activeSelf() != visible) button->SetActive(visible);
}
