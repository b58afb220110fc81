/*
 * Shows one message on the info line, or hides the line when the message is empty, and keeps
 * `isWarning` in step with what was shown.
 */
#include "online/CloudSave_InfoMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

void CloudSave_InfoMessage::Describe(TypeBuilder<CloudSave_InfoMessage>& type) {
    type.Field("text", &CloudSave_InfoMessage::text)
        .Field("textColorInfo", &CloudSave_InfoMessage::textColorInfo)
        .Field("textColorWarning", &CloudSave_InfoMessage::textColorWarning)
        .Field("warningIcon", &CloudSave_InfoMessage::warningIcon)
        .Field("isWarning", &CloudSave_InfoMessage::isWarning);
}
REGISTER_COMPONENT(CloudSave_InfoMessage, Component)

void CloudSave_InfoMessage::ShowText(const std::string& message, bool warning) {
    // The text is emptied as well as hidden, so GetText answers empty afterwards. `isWarning`
    // falls back to false even if the caller passed true.
    if (message.empty()) {
        gameObject()->SetActive(false);
        if (text) text->SetText("");
        isWarning = false;
        return;
    }
    gameObject()->SetActive(true);
    if (text) {
        text->SetText(message);
        text->SetColor(warning ? textColorWarning : textColorInfo);
        // Listeners on the text's object are optional, so an object without a receiver is
        // accepted.
        text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    if (warningIcon) warningIcon->SetActive(warning);
    isWarning = warning;
}

std::string CloudSave_InfoMessage::GetText() const { return text ? text->text() : std::string(); }
