/*
 * OnEnable copies FontManager's current static values to the mesh, so a language change reaches
 * text already enabled only when it is enabled again.
 */
#include "frame/FontChanger.h"

#include "frame/FontManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

void FontChanger::OnEnable() {
    if (!tm) tm = GetComponent<TextMesh>();
    if (!tm || !FontManager::newFont) return;
    // An equal font ends the work here, leaving size and spacing untouched.
    if (tm->font() == FontManager::newFont) return;
    tm->SetFont(FontManager::newFont);
    if (Renderer* r = tm->GetComponent<Renderer>()) r->SetSharedMaterial(FontManager::newFont->material());
    tm->SetFontSize(FontManager::newFontSize);
    tm->SetLineSpacing(FontManager::newLineSpacing);
}

void FontChanger::Describe(TypeBuilder<FontChanger>& type) { type.Field("tm", &FontChanger::tm); }

REGISTER_COMPONENT(FontChanger, Component)
