/*
 * Shows one colour button and marks it when its colour is the one in use on the repaint screen.
 * SetType stores what the button stands for, then runs UpdateColor before UpdateSelected, because
 * a preset's colour is read from its material and the mark is decided from that colour. The marks
 * are worked out from the parent screen's working colours, so they need UpdateSelected again after
 * each edit there.
 */
#include "screens/ship/Ship_UI_Repaint_Color.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "screens/ship/Ship_UI_Repaint.h"
#include "state/Manifest.h"

void Ship_UI_Repaint_Color::Describe(TypeBuilder<Ship_UI_Repaint_Color>& type) {
    type.Field("material", &Ship_UI_Repaint_Color::material)
        .Field("color", &Ship_UI_Repaint_Color::color)
        .Field("colorIndex", &Ship_UI_Repaint_Color::colorIndex)
        .Field("customized", &Ship_UI_Repaint_Color::customized)
        .Field("isSailSymbolColorSelection", &Ship_UI_Repaint_Color::isSailSymbolColorSelection)
        .Message("OnSetSelectedColor", &Ship_UI_Repaint_Color::OnSetSelectedColor);
}
REGISTER_COMPONENT(Ship_UI_Repaint_Color, Component)

GameObject* Ship_UI_Repaint_Color::Holder() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject() : gameObject();
}

Ship_UI_Repaint* Ship_UI_Repaint_Color::Screen() {
    if (!repaintScript) repaintScript = gameObject()->GetComponentInParent<Ship_UI_Repaint>();
    return repaintScript.get();
}

void Ship_UI_Repaint_Color::SetType(RepaintColorType t, std::shared_ptr<Material> m, int i, const Color& c,
                                    bool custom) {
    SetType(t, std::move(m), i, c, custom, false);
}

void Ship_UI_Repaint_Color::SetType(RepaintColorType t, std::shared_ptr<Material> m, int i, const Color& c,
                                    bool custom, bool sailSymbolColorSelection) {
    type = t;
    material = std::move(m);
    colorIndex = i;
    color = c;
    customized = custom;
    isSailSymbolColorSelection = sailSymbolColorSelection;
    UpdateColor();
    UpdateSelected();
}

// The colour given to SetType stays for free slots, sails, symbols and figurehead. A hull, extra
// cabin or rig preset overwrites it: with colorIndex 2 it takes "_Color2" of its material.
void Ship_UI_Repaint_Color::UpdateColor() {
    const bool preset = type == RepaintColorType::Hull || type == RepaintColorType::ExtraCabin ||
                        type == RepaintColorType::Rig;
    if (preset && !customized && material) color = material->GetColor("_Color" + std::to_string(colorIndex));
    if (auto* r = GetComponent<Renderer>())
        if (std::shared_ptr<Material> own = r->material()) own->SetColor(color);
}

void Ship_UI_Repaint_Color::UpdateSelected() {
    Ship_UI_Repaint* screen = Screen();
    // Until the screen holds working colours there is nothing to compare with, so the mark stays
    // as it is.
    if (!screen || screen->colors.empty()) return;
    bool sel = false;
    switch (type) {
    case RepaintColorType::Galion:
        // Index 0 means no figurehead is chosen, so no swatch is marked even if its colour
        // matches.
        sel = colorIndex != 0 && Manifest::ColorToIntA0(color) == Manifest::ColorToIntA0(screen->currGalionColor);
        break;
    case RepaintColorType::SailSymbol:
        // The two symbol-colour selectors compare numbers, the swatches compare colours with the
        // selector of their own number; index 0 marks neither.
        if (colorIndex == 0) sel = false;
        else if (isSailSymbolColorSelection) sel = colorIndex == screen->currColorIndex;
        else sel = Manifest::ColorToInt(color) == Manifest::ColorToInt(screen->SymbolButtonColor(colorIndex));
        break;
    default:
        sel = Manifest::ColorToInt(color) == Manifest::ColorToInt(screen->WorkingColor(type, colorIndex));
        break;
    }
    SetSelected(sel);
}

void Ship_UI_Repaint_Color::SetSelected(bool sel) {
    if (sel == isSelected) return;
    isSelected = sel;
    // The mark is looked up on the first change and kept for later ones.
    if (!selection)
        if (Transform* t = Holder()->transform()->Find("Selection")) selection = t->gameObject();
    if (selection) selection->SetActive(sel);
}
