/*
 * Lines an icon up with its text by a coroutine that Start launches once; a text that changes
 * later does not move the icon again.
 */
#include "screens/hud/AdjustIconToText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

void AdjustIconToText::Describe(TypeBuilder<AdjustIconToText>& type) {
    type.Field("textObject", &AdjustIconToText::textObject);
}
REGISTER_COMPONENT(AdjustIconToText, Component)

void AdjustIconToText::Start() { StartCoroutine(Adjust()); }

Routine AdjustIconToText::Adjust() {
    // The bounds read below are those of the drawn text, so the measuring waits until the frame is
    // done.
    co_await WaitForEndOfFrame{};
    GameObject* holder = textObject.get();
    if (holder == nullptr && transform()->parent() != nullptr) holder = transform()->parent()->gameObject();
    const Renderer* icon = GetComponent<Renderer>();
    const Renderer* text = holder ? holder->GetComponent<Renderer>() : nullptr;
    if (icon == nullptr || text == nullptr) co_return;
    const float halfText = text->bounds().extents.x;
    const float halfIcon = icon->bounds().extents.x;
    Vector3 p = transform()->position();
    // Extents are half sizes: with the text at 10, extents 4 and 1 give 10 - 4 - 0.5 = 5.5.
    p.x = holder->transform()->position().x - halfText - halfIcon / 2;
    transform()->SetPosition(p);
}
