/*
 * Replaces a text mesh's key with its translation, then notifies the object without requiring a
 * listener.
 */
#include "frame/Translate.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

void Translate::TranslateText() {
    TextMesh* mesh = GetComponent<TextMesh>();
    if (!mesh) return;
    // Read only while no key is held: once translated, the mesh shows the result, which would not
    // serve as a key next time.
    if (oryginalText.empty()) oryginalText = mesh->text();
    mesh->SetText(Trl::Get(oryginalText));
    gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void Translate::TranslateFromStart() {
    if (TextMesh* mesh = GetComponent<TextMesh>()) oryginalText = mesh->text();
    TranslateText();
}

void Translate::Start() {
    TranslateText();
}

void Translate::Describe(TypeBuilder<Translate>& type) {
    type.Field("oryginalText", &Translate::oryginalText);
}

REGISTER_COMPONENT(Translate, Component)
