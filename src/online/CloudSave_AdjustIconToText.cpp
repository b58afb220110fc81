/*
 * Waits for the next frame and then for its end before measuring, because bounds read any earlier
 * could still be those of the old text; PlaceIcon then does the arithmetic at once.
 */
#include "online/CloudSave_AdjustIconToText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_data.h"

void CloudSave_AdjustIconToText::Describe(TypeBuilder<CloudSave_AdjustIconToText>& type) {
    type.Field("textObject", &CloudSave_AdjustIconToText::textObject)
        .Field("toRight", &CloudSave_AdjustIconToText::toRight)
        .Field("margin", &CloudSave_AdjustIconToText::margin)
        .Message("AdjustToText", &CloudSave_AdjustIconToText::AdjustToText);
}
REGISTER_COMPONENT(CloudSave_AdjustIconToText, Component)

void CloudSave_AdjustIconToText::AdjustToText() { StartCoroutine(AdjustRoutine()); }

Routine CloudSave_AdjustIconToText::AdjustRoutine() {
    co_await NextFrame{};
    co_await WaitForEndOfFrame{};  // the text has been laid out
    PlaceIcon();
}

void CloudSave_AdjustIconToText::PlaceIcon() {
    GameObject* text = textObject.get();
    if (!text && transform()->parent()) text = transform()->parent()->gameObject();
    Renderer* icon = gameObject()->GetComponent<Renderer>();
    Renderer* textRenderer = text ? text->GetComponent<Renderer>() : nullptr;
    // Without a renderer on both sides there are no bounds to work from, so the icon stays where
    // it is.
    if (!icon || !textRenderer) return;
    const Bounds textBounds = textRenderer->bounds();
    const float halfIcon = icon->bounds().extents.x;
    const float gap = margin * MUI_data::scale;
    Vector3 at = transform()->position();
    // With the text centred at x 10, extents (half widths) of 4 for the text and 1 for the icon,
    // and a gap of 0.5, the icon's centre goes to 15.5 on the right or 4.5 on the left.
    at.x = toRight ? textBounds.center.x + textBounds.extents.x + halfIcon + gap
                   : textBounds.center.x - textBounds.extents.x - halfIcon - gap;
    transform()->SetPosition(at);
}
