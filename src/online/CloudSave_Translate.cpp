/*
 * Replaces a mesh's text with the adapter's translation of a stored key and announces the change
 * to the object by message.
 */
#include "online/CloudSave_Translate.h"

#include "online/CloudSave_GameInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

void CloudSave_Translate::Describe(TypeBuilder<CloudSave_Translate>& type) {
    type.Field("oryginalText", &CloudSave_Translate::oryginalText)
        .Message("TranslateText", &CloudSave_Translate::TranslateText);
}
REGISTER_COMPONENT(CloudSave_Translate, Component)

void CloudSave_Translate::TranslateText() {
    auto* mesh = gameObject()->GetComponent<TextMesh>();
    if (!mesh) return;
    // The key is taken before the mesh is overwritten, so later calls translate the key and not an
    // earlier translation.
    if (oryginalText.empty()) oryginalText = mesh->text();
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    if (!adapter) return;
    mesh->SetText(adapter->TranslateText(oryginalText));
    gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    translated = true;
}

void CloudSave_Translate::TranslateFromStart() {
    // Without this the old key would be used again.
    if (auto* mesh = gameObject()->GetComponent<TextMesh>()) oryginalText = mesh->text();
    TranslateText();
}
