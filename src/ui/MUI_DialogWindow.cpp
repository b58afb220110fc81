/*
 * Guards each slot twice before use: the index must lie within its list, and the reference found
 * there must be set. Texts and buttons can be changed by direct call or by message, the picture
 * only by direct call.
 */
#include "ui/MUI_DialogWindow.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

void MUI_DialogWindow::Describe(TypeBuilder<MUI_DialogWindow>& type) {
    // The index is part of these message names because the text is their one argument; texts from
    // 4 up need a direct SetText call.
    type.Field("textMesh", &MUI_DialogWindow::textMesh)
        .Field("button", &MUI_DialogWindow::button)
        .Field("picture", &MUI_DialogWindow::picture)
        .Message("SetText0", &MUI_DialogWindow::SetText0)
        .Message("SetText1", &MUI_DialogWindow::SetText1)
        .Message("SetText2", &MUI_DialogWindow::SetText2)
        .Message("SetText3", &MUI_DialogWindow::SetText3)
        .Message("ShowButton", &MUI_DialogWindow::ShowButton)
        .Message("HideButton", &MUI_DialogWindow::HideButton);
}
REGISTER_COMPONENT(MUI_DialogWindow, Component)

void MUI_DialogWindow::SetText(int index, const std::string& text) {
    // Tested while still signed: with two texts, 0 and 1 pass while -1 and 2 return.
    if (index < 0 || index >= static_cast<int>(textMesh.size())) return;
    TextMesh* mesh = textMesh[static_cast<size_t>(index)].get();
    if (!mesh) return;
    mesh->SetText(text);
    // Sent after the new text is set, so that the line breaking works on it; a mesh without a
    // receiver is accepted.
    mesh->gameObject()->SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
}

void MUI_DialogWindow::SetButtonActive(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(button.size())) return;
    if (GameObject* go = button[static_cast<size_t>(index)].get()) go->SetActive(on);
}

void MUI_DialogWindow::ShowButton(int index) { SetButtonActive(index, true); }
void MUI_DialogWindow::HideButton(int index) { SetButtonActive(index, false); }

void MUI_DialogWindow::SetPictureMaterial(std::shared_ptr<Material> material) {
    if (!picture) return;
    if (Renderer* r = picture->GetComponent<Renderer>()) r->SetSharedMaterial(std::move(material));
}
