/*
 * Writes the current resolution text into a mesh and remembers the slider value and screen size it
 * was written for. Update compares these with the present ones each frame and calls Show again
 * when they differ or when ChangeResolution reports a change.
 */
#include "frame/ResolutionText.h"

#include "frame/ChangeResolution.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_Screen.h"
#include "ui/MUI_data.h"

void ResolutionText::Describe(TypeBuilder<ResolutionText>& type) { type.Field("text", &ResolutionText::text); }
REGISTER_COMPONENT(ResolutionText, Component)

void ResolutionText::Show(bool withLabel) {
    // The mesh set in the content wins; otherwise one on the same object is used.
    TextMesh* mesh = text ? text.get() : GetComponent<TextMesh>();
    if (!mesh) return;
    shown_ = MUI_data::GetFloat(eSlider::resolution);
    shownWidth_ = MUI_Screen::width();
    shownHeight_ = MUI_Screen::height();
    const std::string size = ChangeResolution::GetResolutionText();
    mesh->SetText(withLabel ? Trl::Get("tResolution") + " " + size : size);
    // Sent after the text is set, so a receiver sees the new text; having no receiver is allowed.
    mesh->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void ResolutionText::Awake() { Show(false); }

void ResolutionText::OnEnable() { Show(true); }

void ResolutionText::Update() {
    // Without a scene to apply it to, the text follows the slider by itself; a new screen
    // size shows at once too.
    const float slider = MUI_data::GetFloat(eSlider::resolution);
    const bool follow = (!ChangeResolution::instance && slider != shown_) || MUI_Screen::width() != shownWidth_ ||
                        MUI_Screen::height() != shownHeight_;
    // Change stands first so that it is called every frame; after follow it would be skipped
    // whenever follow is true.
    if (ChangeResolution::Change() || follow) Show(true);
}
