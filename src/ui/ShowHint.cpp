/*
 * Picks a translated hint by number, stepping down through lower numbers until the translation
 * table has one.
 */
#include "ui/ShowHint.h"

#include "frame/Trl.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"

REGISTER_COMPONENT(ShowHint, Component)

std::string ShowHint::GetHintText(int n) {
    // A negative n skips the loop and gives the empty text.
    for (int i = n; i >= 0; --i) {
        std::string key = "tHint_" + std::to_string(i);
        if (Trl::Has(key)) return Trl::Get(key);
    }
    return "";
}

void ShowHint::Awake() {
    if (TextMesh* mesh = GetComponent<TextMesh>()) mesh->SetText(GetHintText(Random::Range(0, maxHintNum + 1)));
}
