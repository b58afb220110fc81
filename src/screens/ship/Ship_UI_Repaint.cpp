/*
 * Lets the player try colours, sail symbols and galions on the live ship and then keep or drop
 * them. SetManifest takes up a record and copies its colours into colors, the working list, and
 * initialColors, the state to return to. A pressed swatch changes the working list and the ship at
 * once, while the record's colours are written by OnAccept. UpdatePrice compares both lists and
 * refreshes the counts that decide what accepting, closing and changing ship do, so it must run
 * after a change. SetMode switches between the main panel and three editing modes sharing one set
 * of swatches.
 */
#include "screens/ship/Ship_UI_Repaint.h"

#include <array>
#include <utility>

#include "frame/Trl.h"
#include "looks/RigElement.h"
#include "looks/Sail.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Textures.h"
#include "screens/Mission_UI.h"
#include "screens/ship/Ship_UI_Repaint_Color.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/SailSymbol.h"
#include "state/ShipCustomizationData.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"

namespace {

// Two colours are the same below this squared distance (1e-5 squared, single precision).
constexpr float sameColorBelow = 9.99999944e-11f;
// Slots 0 to 6 cover the hull, rig and sails. A longer list is taken to mean that the ship has an
// extra cabin.
constexpr size_t shortColors = 7;
constexpr Color opaqueBlack{0, 0, 0, 1};

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Alpha counts as much as the other channels. One step of an 8-bit channel, 1/255, squares to
// about 0.000015 and is far above the limit, so it is a change; only rounding noise passes as
// equal.
bool Same(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < sameColorBelow;
}

// One stop of the ring. The pair is what GetManifestColorIndexFromType turns into a colour slot,
// so index is a part number within the type and not a slot.
struct Step {
    RepaintColorType type;
    int index;
};

// The ring of parts the type buttons walk; the extra cabin only with 10 slots.
std::vector<Step> Ring(bool extraCabin) {
    std::vector<Step> r{{RepaintColorType::Hull, 1}, {RepaintColorType::Hull, 2}, {RepaintColorType::Hull, 3},
                        {RepaintColorType::Hull, 4}};
    // The cabin parts follow the hull in the order 2, 3, 1, so stepping on from Hull 4 visits
    // slots 7, 9 and 8 before the rig.
    if (extraCabin)
        for (int i : {2, 3, 1}) r.push_back({RepaintColorType::ExtraCabin, i});
    r.push_back({RepaintColorType::Rig, 2});
    r.push_back({RepaintColorType::Rig, 4});
    r.push_back({RepaintColorType::Sails, 1});
    return r;
}

}  // namespace

void Ship_UI_Repaint::Describe(TypeBuilder<Ship_UI_Repaint>& type) {
    type.Field("mainPanel", &Ship_UI_Repaint::mainPanel)
        .Field("repaintPanel", &Ship_UI_Repaint::repaintPanel)
        .Field("colorPalettePanel", &Ship_UI_Repaint::colorPalettePanel)
        .Field("sailSymbolsPanel", &Ship_UI_Repaint::sailSymbolsPanel)
        .Field("galionPanel", &Ship_UI_Repaint::galionPanel)
        .Field("backToScreen", &Ship_UI_Repaint::backToScreen)
        .Field("shopWindow", &Ship_UI_Repaint::shopWindow)
        .Field("shipNameText", &Ship_UI_Repaint::shipNameText)
        .Field("shipNextButton", &Ship_UI_Repaint::shipNextButton)
        .Field("shipPrevButton", &Ship_UI_Repaint::shipPrevButton)
        .Field("buttonModeRepaint", &Ship_UI_Repaint::buttonModeRepaint)
        .Field("buttonModeRepaint_Inactive", &Ship_UI_Repaint::buttonModeRepaint_Inactive)
        .Field("buttonModeSailSymbols", &Ship_UI_Repaint::buttonModeSailSymbols)
        .Field("buttonModeSailSymbols_Inactive", &Ship_UI_Repaint::buttonModeSailSymbols_Inactive)
        .Field("buttonModeGalion", &Ship_UI_Repaint::buttonModeGalion)
        .Field("buttonModeGalion_Inactive", &Ship_UI_Repaint::buttonModeGalion_Inactive)
        .Field("buttonAccept", &Ship_UI_Repaint::buttonAccept)
        .Field("buttonClose", &Ship_UI_Repaint::buttonClose)
        .Field("typeText", &Ship_UI_Repaint::typeText)
        .Field("buttonPrevType", &Ship_UI_Repaint::buttonPrevType)
        .Field("buttonNextType", &Ship_UI_Repaint::buttonNextType)
        .Field("colorButtons", &Ship_UI_Repaint::colorButtons)
        .Field("hullMaterials", &Ship_UI_Repaint::hullMaterials)
        .Field("extraCabinMaterials", &Ship_UI_Repaint::extraCabinMaterials)
        .Field("extraCabinMaterials2", &Ship_UI_Repaint::extraCabinMaterials2)
        .Field("rigMaterials", &Ship_UI_Repaint::rigMaterials)
        .Field("sailColors", &Ship_UI_Repaint::sailColors)
        .Field("colorCustomizedButtons", &Ship_UI_Repaint::colorCustomizedButtons)
        .Field("defaultCustomizedColors", &Ship_UI_Repaint::defaultCustomizedColors)
        .Field("customizeRSlider", &Ship_UI_Repaint::customizeRSlider)
        .Field("customizeRColor", &Ship_UI_Repaint::customizeRColor)
        .Field("customizeGSlider", &Ship_UI_Repaint::customizeGSlider)
        .Field("customizeGColor", &Ship_UI_Repaint::customizeGColor)
        .Field("customizeBSlider", &Ship_UI_Repaint::customizeBSlider)
        .Field("customizeBColor", &Ship_UI_Repaint::customizeBColor)
        .Field("currCustomButtonSelection", &Ship_UI_Repaint::currCustomButtonSelection)
        .Field("customizeGradientColor", &Ship_UI_Repaint::customizeGradientColor)
        .Field("customizeGradientMarker", &Ship_UI_Repaint::customizeGradientMarker)
        .Field("customizePaletteColor", &Ship_UI_Repaint::customizePaletteColor)
        .Field("symbolsManualSailsLabel", &Ship_UI_Repaint::symbolsManualSailsLabel)
        .Field("symbolsManualSailsPrev", &Ship_UI_Repaint::symbolsManualSailsPrev)
        .Field("symbolsManualSailsNext", &Ship_UI_Repaint::symbolsManualSailsNext)
        .Field("symbolsSymbolTexture", &Ship_UI_Repaint::symbolsSymbolTexture)
        .Field("symbolsColor1button", &Ship_UI_Repaint::symbolsColor1button)
        .Field("symbolsColor2button", &Ship_UI_Repaint::symbolsColor2button)
        .Field("symbolsNoneSelectedInfo", &Ship_UI_Repaint::symbolsNoneSelectedInfo)
        .Field("galionObject", &Ship_UI_Repaint::galionObject)
        .Field("galionNoneSelectedInfo", &Ship_UI_Repaint::galionNoneSelectedInfo)
        .Message("OnClickRepaintMode", &Ship_UI_Repaint::OnClickRepaintMode)
        .Message("OnClickSailSymbolsMode", &Ship_UI_Repaint::OnClickSailSymbolsMode)
        .Message("OnClickGalionMode", &Ship_UI_Repaint::OnClickGalionMode)
        .Message("OnBackFromMode", &Ship_UI_Repaint::OnBackFromMode)
        .Message("OnNextColorType", &Ship_UI_Repaint::OnNextColorType)
        .Message("OnPrevColorType", &Ship_UI_Repaint::OnPrevColorType)
        .Message("OnSetColor", &Ship_UI_Repaint::OnSetColor)
        .Message("OnSetCustomizedColor", &Ship_UI_Repaint::OnSetCustomizedColor)
        .Message("OnAccept", &Ship_UI_Repaint::OnAccept)
        .Message("OnClickClose", &Ship_UI_Repaint::OnClickClose)
        .Message("OnClickPrevShip", &Ship_UI_Repaint::OnClickPrevShip)
        .Message("OnClickNextShip", &Ship_UI_Repaint::OnClickNextShip)
        .Message("OnClickAddGoldFromPremiumShop", &Ship_UI_Repaint::OnClickAddGoldFromPremiumShop)
        .Message("OnPrevSailWithSymbol", &Ship_UI_Repaint::OnPrevSailWithSymbol)
        .Message("OnNextSailWithSymbol", &Ship_UI_Repaint::OnNextSailWithSymbol)
        .Message("OnPrevSailSymbol", &Ship_UI_Repaint::OnPrevSailSymbol)
        .Message("OnNextSailSymbol", &Ship_UI_Repaint::OnNextSailSymbol)
        .Message("OnSetSailSymbolColor", &Ship_UI_Repaint::OnSetSailSymbolColor)
        .Message("OnSwitchSailSymbolsAutomatic", &Ship_UI_Repaint::OnSwitchSailSymbolsAutomatic)
        .Message("OnPrevGalion", &Ship_UI_Repaint::OnPrevGalion)
        .Message("OnNextGalion", &Ship_UI_Repaint::OnNextGalion)
        .Message("OnSetCustomColor", &Ship_UI_Repaint::OnSetCustomColor)
        .Message("OnClickCustomizedGradientColor", &Ship_UI_Repaint::OnClickCustomizedGradientColor)
        .Message("OnClickCustomizedPaletteColor", &Ship_UI_Repaint::OnClickCustomizedPaletteColor);
}
REGISTER_COMPONENT(Ship_UI_Repaint, Component)

Ship* Ship_UI_Repaint::LiveShip() const { return m ? m->ship.get() : nullptr; }

// Maps a part to its place in the colour list: Hull 1 to 4 gives 0 to 3, Rig 2 gives 4 and other
// rig parts 5, sails give 6, and the extra cabin gives 8, 7 and 9 for parts 1, 2 and 3. The cabin
// slots lie beyond a seven-colour list, so callers check the size before indexing. Sail symbols
// and galions also fall to 6, which is why OnSetColor handles those types before asking for a
// slot.
int Ship_UI_Repaint::GetManifestColorIndexFromType(RepaintColorType type, int colorIndex) {
    switch (type) {
    case RepaintColorType::Hull: return colorIndex >= 1 && colorIndex <= 4 ? colorIndex - 1 : 0;
    case RepaintColorType::ExtraCabin: return colorIndex == 1 ? 8 : colorIndex == 2 ? 7 : 9;
    case RepaintColorType::Rig: return colorIndex == 2 ? 4 : 5;
    default: return 6;
    }
}

Color Ship_UI_Repaint::WorkingColor(RepaintColorType type, int colorIndex) const {
    const size_t slot = static_cast<size_t>(GetManifestColorIndexFromType(type, colorIndex));
    // A part whose slot the list does not have, such as a cabin part on a seven-colour ship, reads
    // as black.
    return slot < colors.size() ? colors[slot] : opaqueBlack;
}

// ---- Showing, taking up a record, modes ------------------------------------------------

void Ship_UI_Repaint::OnEnable() {
    allSailSymbolsData.clear();
    for (const Ref<SailSymbol>& s : ShipCustomizationData::GetSymbols())
        if (s) allSailSymbolsData.push_back(s.get());
    InitPlayerCustomizedColors();
    Ship* s = ShipControl::GetShip();
    SetManifest(s ? s->manifest : nullptr);
    UpdateCustomizeSliders(true);
    // The palette texture is built on the first showing and reused afterwards.
    if (!customizePaletteTexture) CreateCustomizePaletteTexture();
}

void Ship_UI_Repaint::OnDisable() {
    // Sails, preview colours and LOD are all restored through LiveShip, which goes by m, so these
    // steps must come before m is cleared. Changes that were not accepted are dropped here,
    // whichever way the screen was closed.
    UpdateFullSailsInShip(true);
    CancelChanges();
    if (Ship* s = LiveShip()) s->DisableLOD(false);
    m = nullptr;
    MUI_data::Save();
}

void Ship_UI_Repaint::SetManifest(std::shared_ptr<Manifest> mi) {
    // The ship being left gets its LOD switching back before m is replaced; after that line it
    // could no longer be reached from here. The ship taken up has LOD switched off for as long as
    // it is being edited.
    if (Ship* old = LiveShip()) old->DisableLOD(false);
    m = std::move(mi);
    if (!m) return;
    if (m->ship) {
        ShipControl::SelectShip(m->ship.get());
        m->ship->DisableLOD(true);
    }
    FillColorsFromShip();
    // The counts belong to the previous record and start again from zero. SetMode at the end
    // recounts through UpdatePrice once the new colours and symbols are in place.
    changedColorsCnt = changedSymbolsCnt = changedSymbolsColorsCnt = 0;
    changedGalion = changedGalionColor = false;
    TakeUpSymbols();
    currMode = eMode::main;
    currType = RepaintColorType::Hull;
    currColorIndex = 1;
    // Minus one means that no part is remembered, so the first visit to repaint mode on this ship
    // starts at Hull 1.
    prevCurrType = prevCurrColorIndex = -1;
    SetMode(eMode::main);
}

void Ship_UI_Repaint::FillColorsFromShip() {
    // The record's own colours win, then those the live ship wears, and with neither the list is
    // seven blacks. Copying the result to initialColors makes it the new point of comparison, so
    // nothing counts as changed right after this call.
    if (m && m->customColors) colors = *m->customColors;
    else if (Ship* s = LiveShip()) colors = s->GetCustomColors();
    else colors.assign(shortColors, opaqueBlack);
    initialColors = colors;
}

void Ship_UI_Repaint::SetMode(eMode mode) {
    // Leaving repaint mode remembers the chosen part, and the next entry takes it up again. A
    // player who was on Rig 4, went to the main panel and came back is on Rig 4 once more.
    if (currMode == eMode::repaint && mode != eMode::repaint) {
        prevCurrType = static_cast<int>(currType);
        prevCurrColorIndex = currColorIndex;
    }
    currMode = mode;
    Ship* s = LiveShip();
    if (mode == eMode::main) {
        Show(mainPanel.get(), true);
        for (GameObject* p : {repaintPanel.get(), colorPalettePanel.get(), sailSymbolsPanel.get(), galionPanel.get()})
            Show(p, false);
        if (shipNameText && m) {
            shipNameText->SetText(m->myName);
            shipNameText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
        }
        const auto* ships = ShipControl::GetShips();
        const bool several = ships && *ships && (*ships)->size() > 1;
        Show(shipNextButton.get(), several);
        Show(shipPrevButton.get(), several);
        // Each mode has an active and an inactive button, and exactly one of the two is asked to
        // show. Without a live ship all three conditions are false, so only the inactive ones
        // appear.
        const bool paint = s && s->canChangeColor;
        const bool symbols = s && !s->GetAllPaintSailElements().empty();
        const bool galion = s && s->CanChangeGalion();
        Show(buttonModeRepaint.get(), paint);
        Show(buttonModeRepaint_Inactive.get(), !paint);
        Show(buttonModeSailSymbols.get(), symbols);
        Show(buttonModeSailSymbols_Inactive.get(), !symbols);
        Show(buttonModeGalion.get(), galion);
        Show(buttonModeGalion_Inactive.get(), !galion);
        UpdatePrice();
        UpdateFullSailsInShip(false);
        return;
    }
    // The repaint and palette panels stay up in all three editing modes because the swatches are
    // shared. Only the part name and its two step buttons are special to repaint, while symbols
    // and galions add a panel of their own.
    Show(mainPanel.get(), false);
    Show(repaintPanel.get(), true);
    Show(colorPalettePanel.get(), true);
    const bool repaint = mode == eMode::repaint;
    for (GameObject* g : {buttonPrevType.get(), buttonNextType.get()}) Show(g, repaint);
    if (typeText) Show(typeText->gameObject(), repaint);
    Show(sailSymbolsPanel.get(), mode == eMode::sailSymbols);
    Show(galionPanel.get(), mode == eMode::galion);
    if (repaint) {
        if (prevCurrType >= 0) {
            currType = static_cast<RepaintColorType>(prevCurrType);
            currColorIndex = prevCurrColorIndex;
        } else {
            currType = RepaintColorType::Hull;
            currColorIndex = 1;
        }
        // The remembered part is used up on entry and stored afresh when the mode is left.
        prevCurrType = prevCurrColorIndex = -1;
        UpdateTypeName();
    } else if (mode == eMode::sailSymbols) {
        EnterSailSymbols();
    } else {
        EnterGalion();
    }
    // Must come after the part has been chosen, because the set of swatches is picked by currType.
    UpdateColorButtons();
    UpdatePrice();
    UpdateFullSailsInShip(false);
}

void Ship_UI_Repaint::UpdateTypeName() {
    if (!typeText) return;
    static const std::array<const char*, 4> hull{"tRepaintPartDeck", "tRepaintPartHull", "tRepaintPartRim",
                                                 "tRepaintPartSide"};
    // Stays null for a part without a name, galions among them, and the label then keeps its
    // former text.
    const char* key = nullptr;
    switch (currType) {
    case RepaintColorType::Hull:
        if (currColorIndex >= 1 && currColorIndex <= 4) key = hull[static_cast<size_t>(currColorIndex - 1)];
        break;
    case RepaintColorType::ExtraCabin:
        key = currColorIndex == 1   ? "tRepaintPartExtraCabinRim"
              : currColorIndex == 2 ? "tRepaintPartExtraCabin"
              : currColorIndex == 3 ? "tRepaintPartExtraCabinSide"
                                    : nullptr;
        break;
    case RepaintColorType::Rig:
        key = currColorIndex == 2 ? "tRepaintPartMast" : currColorIndex == 4 ? "tRepaintPartBoom" : nullptr;
        break;
    case RepaintColorType::Sails: key = "tRepaintPartSails"; break;
    case RepaintColorType::SailSymbol:
        key = currColorIndex == 1 ? "tSailSymbolsColor1" : currColorIndex == 2 ? "tSailSymbolsColor2" : nullptr;
        break;
    case RepaintColorType::Galion: break;
    }
    if (key) typeText->SetText(Trl::Get(key));
}

// Moves to the neighbouring part, with dir as 1 or -1. Galions have a single colour target, so
// nothing happens there. Sail symbols only toggle between colours 1 and 2, whatever the direction,
// and only if the symbol has the other colour.
void Ship_UI_Repaint::StepColorType(int dir) {
    if (currType == RepaintColorType::Galion) return;
    if (currType == RepaintColorType::SailSymbol) {
        if (currColorIndex == 1 && currSymbolHaveColor2) currColorIndex = 2;
        else if (currColorIndex == 2 && currSymbolHaveColor1) currColorIndex = 1;
    } else {
        const std::vector<Step> ring = Ring(colors.size() > shortColors);
        const int n = static_cast<int>(ring.size());
        // A part that is not in the ring counts as position 0. Sails are matched by type alone, as
        // they have one entry.
        int at = 0;
        for (int i = 0; i < n; ++i)
            if (ring[static_cast<size_t>(i)].type == currType &&
                (currType == RepaintColorType::Sails || ring[static_cast<size_t>(i)].index == currColorIndex))
                at = i;
        // The second modulo is needed because C++ keeps the sign of the dividend. Stepping back
        // from Hull 1 in a ring of 7 gives -1 % 7 = -1, then 6, which is the sails.
        const Step& next = ring[static_cast<size_t>(((at + dir) % n + n) % n)];
        currType = next.type;
        currColorIndex = next.index;
    }
    UpdateColorButtons();
    UpdateTypeName();
    UpdateFullSailsInShip(false);
}

// ---- Swatches ---------------------------------------------------------------------------

void Ship_UI_Repaint::UpdateColorButtons() {
    // At most one of the two sources is set: hull, cabin and rig offer materials, while sails,
    // symbols and galions offer plain colours. If neither is set, as when the customization data
    // has no instance, the count is 0 and the swatches are hidden.
    const std::vector<std::shared_ptr<Material>>* mats = nullptr;
    const std::vector<Color>* list = nullptr;
    Ship* s = LiveShip();
    switch (currType) {
    case RepaintColorType::Hull: mats = &hullMaterials; break;
    case RepaintColorType::ExtraCabin: mats = s && s->hullExtra2 ? &extraCabinMaterials2 : &extraCabinMaterials; break;
    case RepaintColorType::Rig: mats = &rigMaterials; break;
    case RepaintColorType::Sails: list = &sailColors; break;
    case RepaintColorType::SailSymbol:
    case RepaintColorType::Galion:
        if (ShipCustomizationData* data = ShipCustomizationData::Instance())
            list = currType == RepaintColorType::SailSymbol ? &data->customizeSymbolsColors
                                                           : &data->customizeGalionsColors;
        break;
    }
    const size_t count = mats ? mats->size() : list ? list->size() : 0;
    for (size_t i = 0; i < colorButtons.size(); ++i) {
        Ship_UI_Repaint_Color* b = colorButtons[i].get();
        if (!b) continue;
        // Buttons beyond the available colours are hidden, not left with an old colour. With 12
        // buttons and 8 colours, buttons 8 to 11 disappear, and they return when a longer set is
        // chosen.
        if (i >= count) {
            Show(b->Holder(), false);
            continue;
        }
        Show(b->Holder(), true);
        if (mats) b->SetType(currType, (*mats)[i], currColorIndex, opaqueBlack, false);
        else b->SetType(currType, nullptr, currColorIndex, (*list)[i], false);
    }
    UpdateCustomizedButtons();
    if (currMode == eMode::sailSymbols)
        for (Ship_UI_Repaint_Color* b : {symbolsColor1button.get(), symbolsColor2button.get()})
            if (b) b->UpdateSelected();
}

// Refreshes only the selection marks and leaves types and colours as they are, so it suits a
// changed choice but not a changed part; that needs UpdateColorButtons. Hidden swatches are passed
// over.
void Ship_UI_Repaint::UpdateColorButtonsSelected() {
    for (const Ref<Ship_UI_Repaint_Color>& b : colorButtons)
        if (b && b->Holder()->activeSelf()) b->UpdateSelected();
    for (const Ref<Ship_UI_Repaint_Color>& b : colorCustomizedButtons)
        if (b) b->UpdateSelected();
    if (currMode == eMode::sailSymbols)
        for (Ship_UI_Repaint_Color* b : {symbolsColor1button.get(), symbolsColor2button.get()})
            if (b) b->UpdateSelected();
}

void Ship_UI_Repaint::BroadcastSelected() {
    gameObject()->BroadcastMessage("OnSetSelectedColor", {}, SendMessageOptions::DontRequireReceiver);
}

// Applies a swatch as a preview: the working list and the live ship change, the record does not.
// The colour comes from the renderer's shared material if there is one, then from the swatch
// component, and is white if neither exists.
void Ship_UI_Repaint::OnSetColor(GameObject* swatch) {
    if (!swatch || !m) return;
    Color c{1, 1, 1, 1};
    if (auto* r = swatch->GetComponent<Renderer>(); r && r->sharedMaterial()) c = r->sharedMaterial()->color();
    else if (auto* b = swatch->GetComponent<Ship_UI_Repaint_Color>()) c = b->GetColor();
    if (currType == RepaintColorType::Galion) {
        SetGalionColor(c);
    } else if (currType == RepaintColorType::SailSymbol) {
        OnSwatchInSymbols(c);
    } else {
        // A slot outside the list is ignored, so the list never grows here and keeps the length
        // FillColorsFromShip gave it.
        const size_t slot = static_cast<size_t>(GetManifestColorIndexFromType(currType, currColorIndex));
        if (slot < colors.size()) colors[slot] = c;
        UpdateColorsInShip();
    }
    BroadcastSelected();
    UpdatePrice();
}

void Ship_UI_Repaint::UpdateColorsInShip() {
    if (Ship* s = LiveShip()) s->SetCustomColors(colors);
}

// ---- Change count, accept and cancel ----------------------------------------------------

void Ship_UI_Repaint::UpdatePrice() {
    changedColorsCnt = 0;
    for (size_t i = 0; i < colors.size(); ++i)
        if (i >= initialColors.size() || !Same(colors[i], initialColors[i])) ++changedColorsCnt;
    CountSymbolAndGalionChanges();
    // The counts are refreshed in every mode, but the accept and close buttons are updated only on
    // the main panel. SetMode calls this again on the way back there, which brings them up to
    // date.
    if (currMode != eMode::main) return;
    const bool any = AreAnyCurrentChanges();
    if (buttonAccept) buttonAccept->SendMessage("SetEnabled", any, SendMessageOptions::DontRequireReceiver);
    if (buttonClose)
        if (auto* label = buttonClose->GetComponentInChildren<TextMesh>())
            label->SetText(Trl::Get(any ? "tCancel" : "tClose"));
}

// Reads stored counts and compares nothing itself, so the answer is as fresh as the last
// UpdatePrice.
bool Ship_UI_Repaint::AreAnyCurrentChanges() const {
    return changedColorsCnt > 0 || changedSymbolsCnt > 0 || changedSymbolsColorsCnt > 0 || changedGalion ||
           changedGalionColor;
}

void Ship_UI_Repaint::OnAccept() {
    if (!m) return;
    if (!AreAnyCurrentChanges()) {
        CancelChanges();
        return;
    }
    // With no counted change the ship is set back to initialColors, which also removes differences
    // too small for Same to notice.
    if (changedColorsCnt > 0) m->SetCustomColors(colors);
    else if (Ship* s = LiveShip()) s->SetCustomColors(initialColors);
    changedColorsCnt = 0;
    // Reads the accepted state back as the new starting point, so that a later cancel returns to
    // it and the following UpdatePrice finds no colour changed.
    FillColorsFromShip();
    AcceptSymbolsAndGalion();
    Player::RaiseChangesCounter();
    UpdatePrice();
}

void Ship_UI_Repaint::CancelChanges() {
    if (!m) return;
    // The ship has to get its old colours back before FillColorsFromShip runs. For a record
    // without colours of its own that method reads the ship, and would otherwise take the preview
    // for the starting state.
    if (changedColorsCnt > 0)
        if (Ship* s = LiveShip()) s->SetCustomColors(initialColors);
    changedColorsCnt = 0;
    FillColorsFromShip();
    CancelSymbolsAndGalion();
}

// ---- Closing and changing ship ------------------------------------------------------------

void Ship_UI_Repaint::CloseTo(GameObject* screen) {
    gameObject()->SetActive(false);
    Show(screen, true);
}

void Ship_UI_Repaint::OnClickClose() {
    // With changes pending the first press only undoes them and keeps the screen open; UpdatePrice
    // then turns the label back to the closing text, and a second press closes.
    if (AreAnyCurrentChanges()) {
        CancelChanges();
        UpdatePrice();
        return;
    }
    CloseTo(backToScreen.get());
}

void Ship_UI_Repaint::OnClickAddGoldFromPremiumShop() {
    if (!AreAnyCurrentChanges()) {
        CloseTo(shopWindow.get());
        return;
    }
    // Marks the pending question as the one about the shop, and the callback opens the shop only
    // if this is still set. A refusal leaves the screen and the tried changes as they were.
    closeConfirmType = 1;
    Mission_UI::MessageBoxNoTranslate(Trl::Get("tRepaintCloseWithoutChanges"), true,
                                      [this](bool yes) { OnCloseConfirmCallback(yes); });
}

void Ship_UI_Repaint::OnCloseConfirmCallback(bool yes) {
    if (yes && closeConfirmType == 1) CloseTo(shopWindow.get());
    closeConfirmType = 0;
}

// Without changes the move happens at once. Otherwise dir is kept in changeShipConfirmType until
// the player answers, and agreeing accepts the changes before the ship is changed.
void Ship_UI_Repaint::ChangeShip(int dir) {
    if (!AreAnyCurrentChanges()) {
        NextShip(dir);
        return;
    }
    changeShipConfirmType = dir;
    Mission_UI::MessageBoxNoTranslate(Trl::Get("tCustomizeChangeShipConfirmChanges"), true,
                                      [this](bool yes) { OnChangeShipConfirmCallback(yes); });
}

void Ship_UI_Repaint::OnChangeShipConfirmCallback(bool yes) {
    if (!yes) return;
    // Must run while m is still the old record; SetManifest below replaces the working colours
    // with those of the next ship.
    OnAccept();
    if (ShipControl* control = ShipControl::instance.get()) {
        if (changeShipConfirmType <= 0) control->PreviousShip();
        else control->NextShip();
    }
    changeShipConfirmType = 0;
    Ship* s = ShipControl::GetShip();
    SetManifest(s ? s->manifest : nullptr);
}

void Ship_UI_Repaint::NextShip(int dir) {
    const auto* ships = ShipControl::GetShips();
    Ship* active = ShipControl::GetShip();
    if (!ships || !*ships || !active) return;
    const std::vector<Ref<Ship>>& list = **ships;
    const int n = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<size_t>(i)].get() == active) at = i;
    if (at < 0) return;
    // Looks through the list in the direction of dir for the next ship that can be customized at
    // all, skipping null entries. With 3 ships and the active one at 0, dir -1 tries 2, then 1.
    // The last step comes back to the active ship, so it is taken up again if no other qualifies,
    // and the loop ends.
    for (int step = 1; step <= n; ++step) {
        Ship* s = list[static_cast<size_t>((((at + dir * step) % n) + n) % n)].get();
        if (!s) continue;
        if (s->canChangeColor || (s->manifest && s->manifest->haveSails) || s->CanChangeGalion()) {
            ShipControl::SelectShip(s);
            Ship* now = ShipControl::GetShip();
            SetManifest(now ? now->manifest : nullptr);
            return;
        }
    }
}

// ---- Sail display states --------------------------------------------------------------------

void Ship_UI_Repaint::UpdateFullSailsInShip(bool disable) {
    Ship* s = LiveShip();
    if (!s) return;
    // Outside symbol mode all sails share one state: still while sails are being painted, as usual
    // otherwise. Passing disable forces the usual state whatever the mode, which OnDisable needs
    // because currMode may still be an editing mode.
    if (disable || currMode != eMode::sailSymbols) {
        const eSailCustomizing state = !disable && currMode == eMode::repaint && currType == RepaintColorType::Sails
                                           ? eSailCustomizing::still
                                           : eSailCustomizing::asUsual;
        for (Sail* sail : s->GetComponentsInChildren<Sail>()) sail->SetCustomizingState(state);
        return;
    }
    // Stays null with automatic symbols or an index outside the list. No sail matches it then, so
    // all of them are held still and none is enlarged.
    Sail* current = nullptr;
    if (!AutomaticSymbols() && currSailIndex >= 0 &&
        currSailIndex < static_cast<int>(currSailElementsForSymbols.size()))
        if (const auto& rig = currSailElementsForSymbols[static_cast<size_t>(currSailIndex)].rig)
            current = rig->gameObject()->GetComponent<Sail>();
    for (Sail* sail : s->GetComponentsInChildren<Sail>())
        sail->SetCustomizingState(sail == current ? eSailCustomizing::enlarged : eSailCustomizing::still);
}
