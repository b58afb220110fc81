// The repaint screen's sail symbols and figurehead: symbols put on the one or two sails
// painted automatically, or one per sail by hand, each with up to two colours, and the
// figurehead (or none) with its colour; both previewed on the live ship and counted as
// changes against the record.
#include <algorithm>

#include "looks/RigElement.h"
#include "looks/Sail.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "screens/ship/Ship_UI_Repaint.h"
#include "screens/ship/Ship_UI_Repaint_Color.h"
#include "ships/Ship.h"
#include "state/GalionModel.h"
#include "state/Manifest.h"
#include "state/SailSymbol.h"
#include "state/ShipCustomizationData.h"
#include "ui/MUI_data.h"

namespace {

constexpr Color opaqueBlack{0, 0, 0, 1};
constexpr Color noColor{0, 0, 0, 0};
// The layout routine puts the manual sail buttons this many of their widths beside the label.
constexpr float manualButtonGap = 0.66f;
// Differs from -1, which stands for no figurehead: on cancel, a record with -1 has the figurehead
// taken off, while one with this value gets back the figurehead seen when the screen took it up.
constexpr int galionNeverChosen = -2;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Working colours and button colours are kept at alpha 1, while the figurehead's "_Color2" and the
// previews sent to the ship use alpha 0. These two convert between the forms.
Color Opaque(const Color& c) { return Color{c.r, c.g, c.b, 1}; }
Color Clear(const Color& c) { return Color{c.r, c.g, c.b, 0}; }

// A missing record and a record without symbols both give an empty list, so callers need no
// separate case.
std::vector<SaveSailSymbol> RecordChoices(const Manifest* m) {
    return m && m->sailSymbols ? *m->sailSymbols : std::vector<SaveSailSymbol>{};
}

// Visits children and grandchildren, but neither the root's own renderer nor anything deeper. A
// figurehead model with renderers elsewhere would not be coloured by it.
template <class F> void ForRenderersTwoDeep(Transform* t, F&& f) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (auto* r = c->gameObject()->GetComponent<Renderer>()) f(*r);
        for (int j = 0; j < c->childCount(); ++j)
            if (auto* r = c->GetChild(j)->gameObject()->GetComponent<Renderer>()) f(*r);
    }
}

}  // namespace

bool Ship_UI_Repaint::AutomaticSymbols() const { return MUI_data::Get(eCheck::autoSailSymbols); }

// What the button shows is the source for the symbol's colour, and the choices and the icon are
// filled from here. Numbers other than 1 read the second button.
Color Ship_UI_Repaint::SymbolButtonColor(int num) const {
    const Ship_UI_Repaint_Color* b = num == 1 ? symbolsColor1button.get() : symbolsColor2button.get();
    if (!b) return noColor;
    if (auto* r = b->GetComponent<Renderer>(); r && r->sharedMaterial()) return r->sharedMaterial()->color();
    return b->GetColor();
}

// ---- Taking up a record -----------------------------------------------------------------

void Ship_UI_Repaint::TakeUpSymbols() {
    // Sets the baseline for a ship just taken up. The initial figurehead and colour are what later
    // edits are counted against, and clearing the flag makes the next visit to the symbols rebuild
    // its sail list.
    Ship* s = LiveShip();
    currSailElementsForSymbols =
        s ? ShipCustomizationData::FillPaintSailsElements(s->allPaintSailElements, !AutomaticSymbols())
          : std::vector<SailElementInfo>{};
    currSailSymbols = RecordChoices(m.get());
    initializedSailsSymbols = false;
    initGalionUID = currGalionUID = s ? s->GetCurrentGalionUIDForUI() : -1;
    initGalionColor = currGalionColor = s ? s->GetCurrentGalionColorForUI() : noColor;
}

// ---- Sail symbols -------------------------------------------------------------------------

void Ship_UI_Repaint::EnterSailSymbols() {
    // The full rebuild runs once for each record taken up; later visits keep the sail the player
    // had chosen and only refresh the colours and icon.
    if (!initializedSailsSymbols) {
        initializedSailsSymbols = true;
        UpdateCurrSailsSymbolsControls(false);
    }
    // The colours come before the icon, which reads them from the buttons, and before the colour
    // number, which depends on the flags set here.
    UpdateCurrSailSymbolColors(true);
    UpdateCurrSailSymbolIcon();
    currType = RepaintColorType::SailSymbol;
    UpdateSymbolColorNumber();
}

void Ship_UI_Repaint::UpdateSymbolColorNumber() {
    // The first colour the symbol has becomes the one to paint; 0 means there is none, and then no
    // swatch is marked.
    currColorIndex = currSymbolHaveColor1 ? 1 : currSymbolHaveColor2 ? 2 : 0;
}

// Rebuilds the sail list for the automatic or manual way of placing symbols and starts again at
// the first sail. With no sails both indices become -1 and nothing else is touched.
void Ship_UI_Repaint::UpdateCurrSailsSymbolsControls(bool fromSwitch) {
    Ship* s = LiveShip();
    const bool automatic = AutomaticSymbols();
    currSailElementsForSymbols = s ? ShipCustomizationData::FillPaintSailsElements(s->allPaintSailElements, !automatic)
                                   : std::vector<SailElementInfo>{};
    if (currSailElementsForSymbols.empty()) {
        currSailIndex = currSymbolIndex = -1;
        return;
    }
    currSailIndex = 0;
    if (automatic) {
        if (symbolsManualSailsLabel) Show(symbolsManualSailsLabel->gameObject(), false);
        Show(symbolsManualSailsPrev.get(), false);
        Show(symbolsManualSailsNext.get(), false);
        auto listed = [&](int uid) {
            return std::any_of(currSailElementsForSymbols.begin(), currSailElementsForSymbols.end(),
                               [uid](const SailElementInfo& e) { return e.uid == uid; });
        };
        // Going backwards keeps the indices still to be visited valid after an erase.
        for (size_t i = currSailSymbols.size(); i-- > 0;)
            if (!listed(currSailSymbols[i].sailUID)) currSailSymbols.erase(currSailSymbols.begin() + long(i));
        if (!currSailSymbols.empty()) {
            // Taken as a copy, because push_back below may move the list's storage. If the choices
            // are symbol 1 on sail 5 and symbol 2 on sail 9 while sails 5 and 7 are listed, sail 9
            // is dropped and sail 7 gets symbol 1.
            const SaveSailSymbol first = currSailSymbols.front();
            for (const SailElementInfo& e : currSailElementsForSymbols)
                if (ShipCustomizationData::FindSailSaveIndex(e.uid, currSailSymbols) < 0) {
                    SaveSailSymbol copy = first;
                    copy.sailUID = e.uid;
                    currSailSymbols.push_back(copy);
                }
            // Automatic placing has one symbol for all listed sails, so any that differ take the
            // first one's symbol and colours.
            for (size_t i = 1; i < currSailSymbols.size(); ++i) {
                currSailSymbols[i].symbolUID = first.symbolUID;
                currSailSymbols[i].color1 = first.color1;
                currSailSymbols[i].color2 = first.color2;
            }
        }
        // The ship must carry the evened-out choices before the lookup below, which finds the
        // current symbol from the sail's material.
        SymbolsOnShip();
    } else {
        if (symbolsManualSailsLabel) Show(symbolsManualSailsLabel->gameObject(), true);
        Show(symbolsManualSailsPrev.get(), true);
        Show(symbolsManualSailsNext.get(), true);
        // The flag keeps later switches to manual from starting the layout again.
        if (!adjustManualPrevNext) {
            adjustManualPrevNext = true;
            StartCoroutine(LayoutManualButtons());
        }
    }
    currSymbolIndex = FindCurrentSailSymbolIndex();
    UpdateCurrSailSymbolColors(true);
    UpdateCurrSailSymbolIcon();
    SymbolsOnShip();
    UpdateFullSailsInShip(false);
    UpdateSymbolColorNumber();
    UpdatePrice();
    // Only the player's switch rewrites the working choices from the symbol found. Opening the
    // mode leaves them as taken from the record, apart from the evening-out above.
    if (fromSwitch) {
        SetCurrSailSymbolInSave();
        UpdateColorButtonsSelected();
    }
}

// Gives the live material of the chosen sail, or null if any link is missing. The pointer does not
// own the material, so use it at once and do not store it.
Material* Ship_UI_Repaint::CurrentSailMaterial() const {
    if (currSailIndex < 0 || currSailIndex >= static_cast<int>(currSailElementsForSymbols.size())) return nullptr;
    const SailElementInfo& e = currSailElementsForSymbols[static_cast<size_t>(currSailIndex)];
    if (!e.rig) return nullptr;
    Sail* sail = e.rig->gameObject()->GetComponent<Sail>();
    if (!sail || !sail->r) return nullptr;
    return sail->r->material().get();
}

// The ship, not the working list, says which symbol is current. Textures are compared by identity,
// so this relies on Textures::Load returning the same object the sail uses. No match gives -1, the
// "no symbol" state.
int Ship_UI_Repaint::FindCurrentSailSymbolIndex() const {
    if (currSailElementsForSymbols.empty()) return -1;
    Material* mat = CurrentSailMaterial();
    if (!mat || !mat->HasProperty("_SymTex")) return -1;
    const std::shared_ptr<Texture> tex = mat->GetTexture("_SymTex");
    if (!tex) return -1;
    for (size_t i = 0; i < allSailSymbolsData.size(); ++i)
        if (allSailSymbolsData[i]->HasTexture() && std::shared_ptr<Texture>(Textures::Load(allSailSymbolsData[i]->texture)) == tex)
            return static_cast<int>(i);
    return -1;
}

// Sets the two colour flags and their buttons. With fromShip the colours come from the sail's
// material; without it, or where the material lacks the property, the symbol's defaults are used.
void Ship_UI_Repaint::UpdateCurrSailSymbolColors(bool fromShip) {
    const SailSymbol* symbol =
        currSymbolIndex >= 0 && currSymbolIndex < static_cast<int>(allSailSymbolsData.size())
            ? allSailSymbolsData[static_cast<size_t>(currSymbolIndex)]
            : nullptr;
    Material* mat = fromShip ? CurrentSailMaterial() : nullptr;
    for (int k = 1; k <= 2; ++k) {
        Ship_UI_Repaint_Color* button = k == 1 ? symbolsColor1button.get() : symbolsColor2button.get();
        // The flag is set before the test for the button, so it is right even when the screen has
        // no such button.
        const bool have = symbol && (k == 1 ? symbol->haveColor1 : symbol->haveColor2);
        (k == 1 ? currSymbolHaveColor1 : currSymbolHaveColor2) = have;
        if (!button) continue;
        const std::string prop = "_ColorS" + std::to_string(k);
        if (have) {
            const Color c = mat && mat->HasProperty(prop) ? mat->GetColor(prop)
                                                          : (k == 1 ? symbol->defaultColor1 : symbol->defaultColor2);
            // The button is shown before it is told it is enabled, and below it is told it is
            // disabled before it is hidden, so the message goes out while it is active. The
            // hierarchy test covers a hidden parent panel.
            button->gameObject()->SetActive(true);
            if (button->gameObject()->activeInHierarchy())
                button->Holder()->SendMessage("SetEnabled", true, SendMessageOptions::DontRequireReceiver);
            button->SetType(RepaintColorType::SailSymbol, nullptr, k, Opaque(c), true, true);
        } else {
            if (button->gameObject()->activeInHierarchy())
                button->Holder()->SendMessage("SetDisabled", true, SendMessageOptions::DontRequireReceiver);
            button->gameObject()->SetActive(false);
        }
    }
}

// Writes the current symbol into the working choices. The colours are read from the buttons, so
// UpdateCurrSailSymbolColors has to run first. A colour the symbol does not have is stored as its
// default.
void Ship_UI_Repaint::SetCurrSailSymbolInSave() {
    const SailSymbol* symbol =
        currSymbolIndex >= 0 && currSymbolIndex < static_cast<int>(allSailSymbolsData.size())
            ? allSailSymbolsData[static_cast<size_t>(currSymbolIndex)]
            : nullptr;
    SaveSailSymbol choice;
    if (symbol) {
        choice.symbolUID = symbol->uid;
        choice.color1 = symbol->haveColor1 ? SymbolButtonColor(1) : symbol->defaultColor1;
        choice.color2 = symbol->haveColor2 ? SymbolButtonColor(2) : symbol->defaultColor2;
    }
    if (AutomaticSymbols()) {
        // The list is built anew with the same choice for each listed sail; choosing no symbol
        // leaves it empty.
        currSailSymbols.clear();
        if (symbol)
            for (const SailElementInfo& e : currSailElementsForSymbols) {
                choice.sailUID = e.uid;
                currSailSymbols.push_back(choice);
            }
        return;
    }
    if (currSailIndex < 0 || currSailIndex >= static_cast<int>(currSailElementsForSymbols.size())) return;
    const int sailUID = currSailElementsForSymbols[static_cast<size_t>(currSailIndex)].uid;
    // By hand only the chosen sail's entry changes: it is replaced, added or, for no symbol,
    // removed. This keeps at most one new entry per sail.
    const int at = ShipCustomizationData::FindSailSaveIndex(sailUID, currSailSymbols);
    if (symbol) {
        choice.sailUID = sailUID;
        if (at >= 0) currSailSymbols[static_cast<size_t>(at)] = choice;
        else currSailSymbols.push_back(choice);
    } else if (at >= 0) {
        currSailSymbols.erase(currSailSymbols.begin() + at);
    }
}

// Previews the working choices on the live ship; the record is not written here.
void Ship_UI_Repaint::SymbolsOnShip() {
    if (Ship* s = LiveShip()) s->SetSailSymbols(currSailSymbols);
}

void Ship_UI_Repaint::UpdateCurrSailSymbolIcon() {
    const bool none = currSymbolIndex < 0 || currSymbolIndex >= static_cast<int>(allSailSymbolsData.size());
    Show(symbolsNoneSelectedInfo.get(), none);
    if (!symbolsSymbolTexture) return;
    std::shared_ptr<Material> mat = symbolsSymbolTexture->material();
    if (!mat) return;
    ShipCustomizationData* data = ShipCustomizationData::Instance();
    const std::string path = none ? (data ? data->materialEmptySymbolTexture : std::string{})
                                  : allSailSymbolsData[static_cast<size_t>(currSymbolIndex)]->texture;
    // An empty path leaves the icon's texture as it was. The icon's main colour is the working
    // sail colour, so the symbol is seen on the cloth it will have.
    if (!path.empty()) mat->SetTexture("_SymTex", std::shared_ptr<Texture>(Textures::Load(path)));
    mat->SetColor(WorkingColor(RepaintColorType::Sails, 1));
    mat->SetColor("_ColorS1", SymbolButtonColor(1));
    mat->SetColor("_ColorS2", SymbolButtonColor(2));
}

// The newly chosen sail may carry another symbol, so the index is found first; colours, icon and
// colour number all follow from it.
void Ship_UI_Repaint::AfterSailChosen() {
    currSymbolIndex = FindCurrentSailSymbolIndex();
    UpdateCurrSailSymbolColors(true);
    UpdateCurrSailSymbolIcon();
    SymbolsOnShip();
    UpdateFullSailsInShip(false);
    UpdateSymbolColorNumber();
    UpdatePrice();
    UpdateColorButtonsSelected();
}

void Ship_UI_Repaint::OnPrevSailWithSymbol() {
    if (AutomaticSymbols() || currSailElementsForSymbols.empty()) return;
    const int n = static_cast<int>(currSailElementsForSymbols.size());
    // Goes round: with three sails, index 0 steps back to 2.
    currSailIndex = currSailIndex <= 0 ? n - 1 : currSailIndex - 1;
    AfterSailChosen();
}

void Ship_UI_Repaint::OnNextSailWithSymbol() {
    if (currSailElementsForSymbols.empty()) return;
    const int n = static_cast<int>(currSailElementsForSymbols.size());
    // Goes round the other way: with three sails, index 2 steps on to 0.
    currSailIndex = currSailIndex + 1 >= n ? 0 : currSailIndex + 1;
    AfterSailChosen();
}

// No symbol (-1) is one of the stops in the round. With three symbols, stepping forward gives 0,
// 1, 2, -1, and stepping back from -1 gives 2. With an empty list the index stays at -1.
void Ship_UI_Repaint::StepSymbol(int dir) {
    const int n = static_cast<int>(allSailSymbolsData.size());
    if (dir < 0) currSymbolIndex = currSymbolIndex < 0 ? n - 1 : currSymbolIndex - 1;
    else currSymbolIndex = currSymbolIndex + 1 >= n ? -1 : currSymbolIndex + 1;
    // The ship still shows the previous symbol here, so the new one starts with its default
    // colours. The ship is updated only after the choice has been stored.
    UpdateCurrSailSymbolColors(false);
    SetCurrSailSymbolInSave();
    UpdateCurrSailSymbolIcon();
    SymbolsOnShip();
    UpdateSymbolColorNumber();
    UpdatePrice();
    UpdateColorButtonsSelected();
}

void Ship_UI_Repaint::OnSetSailSymbolColor(int num) {
    // From now on a swatch paints "_ColorS" with this number on the sail.
    currColorIndex = num;
    UpdateColorButtons();
    UpdateColorButtonsSelected();
}

void Ship_UI_Repaint::OnSwatchInSymbols(const Color& c) {
    // The colour travels through the sail's material: it is written there, read back into the
    // buttons, stored in the choices from the buttons and then put on all the sails concerned.
    // Changing this order would store the old colour.
    if (Material* mat = CurrentSailMaterial()) mat->SetColor("_ColorS" + std::to_string(currColorIndex), c);
    UpdateCurrSailSymbolColors(true);
    SetCurrSailSymbolInSave();
    UpdateCurrSailSymbolIcon();
    SymbolsOnShip();
}

// The setting is read again inside, so it must already hold its new value when this is called.
void Ship_UI_Repaint::OnSwitchSailSymbolsAutomatic() { UpdateCurrSailsSymbolsControls(true); }

Routine Ship_UI_Repaint::LayoutManualButtons() {
    // The label may have been switched on in this same frame, so its bounds are read at the end of
    // it. The references are tested after the wait because the objects can go away meanwhile.
    co_await WaitForEndOfFrame{};
    if (!symbolsManualSailsLabel || !symbolsManualSailsPrev || !symbolsManualSailsNext) co_return;
    Transform* label = symbolsManualSailsLabel->transform();
    Transform* prev = symbolsManualSailsPrev->transform();
    Transform* next = symbolsManualSailsNext->transform();
    auto width = [](GameObject* go) {
        const auto* r = go->GetComponent<Renderer>();
        return r ? r->bounds().extents.x * 2 : 0.0f;
    };
    const float labelWidth = symbolsManualSailsLabel->bounds().extents.x * 2;
    const float oldDistance = next->position().x - prev->position().x;
    Vector3 p = prev->position();
    // Buttons are only ever drawn in towards the label. With the label at 0 and 4 wide and a
    // button 1 wide, the limit is -2.66: a button at -4 moves there, one at -2 stays. The next
    // button mirrors this with min.
    p.x = std::max(p.x, label->position().x - labelWidth * 0.5f - width(prev->gameObject()) * manualButtonGap);
    prev->SetPosition(p);
    Vector3 q = next->position();
    q.x = std::min(q.x, label->position().x + labelWidth * 0.5f + width(next->gameObject()) * manualButtonGap);
    next->SetPosition(q);
    // The label's box shrinks in step with the gap between the buttons: from 8 to 5.32 units apart
    // gives a factor of 0.665. A zero distance is left out, as it cannot be divided by.
    if (auto* box = label->gameObject()->GetComponent<BoxCollider>(); box && oldDistance != 0) {
        Vector3 size = box->size();
        size.x *= (q.x - p.x) / oldDistance;
        box->SetSize(size);
    }
}

// ---- Figurehead ----------------------------------------------------------------------------

void Ship_UI_Repaint::EnterGalion() {
    // The preview is built from the figurehead number, so that is read from the ship first.
    UpdateCurrGalionFromShip();
    UpdateCurrGalionObject();
    currType = RepaintColorType::Galion;
}

// Takes the ship's figurehead as the current one and finds its place in the list for stepping. One
// that is not listed is treated as none: index and number -1, black, and colour index 0 so that no
// swatch is marked.
void Ship_UI_Repaint::UpdateCurrGalionFromShip() {
    Ship* s = LiveShip();
    if (!s) return;
    currGalionUID = s->GetCurrentGalionUIDForUI();
    currGalionColor = s->GetCurrentGalionColorForUI();
    currGalionIndex = -1;
    const std::vector<Ref<GalionModel>>& all = ShipCustomizationData::GetGalions();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->uid == currGalionUID && currGalionUID >= 0) currGalionIndex = static_cast<int>(i);
    if (currGalionIndex >= 0) {
        currGalionColor.a = 1;
        currColorIndex = 1;
    } else {
        currGalionUID = -1;
        currGalionColor = opaqueBlack;
        currColorIndex = 0;
    }
    UpdatePrice();
}

// Goes round in the same way as the symbols, with -1, no figurehead, between the last and the
// first.
void Ship_UI_Repaint::StepGalion(int dir) {
    const int n = static_cast<int>(ShipCustomizationData::GetGalions().size());
    if (dir < 0) currGalionIndex = currGalionIndex < 0 ? n - 1 : currGalionIndex - 1;
    else currGalionIndex = currGalionIndex + 1 >= n ? -1 : currGalionIndex + 1;
    OnChangedCurrGalionIndex();
}

// A newly chosen figurehead starts in its own default colour, dropping a colour picked for the
// previous one. An empty list entry is handled like no figurehead.
void Ship_UI_Repaint::OnChangedCurrGalionIndex() {
    const std::vector<Ref<GalionModel>>& all = ShipCustomizationData::GetGalions();
    const GalionModel* entry =
        currGalionIndex >= 0 && currGalionIndex < static_cast<int>(all.size()) ? all[size_t(currGalionIndex)].get()
                                                                               : nullptr;
    if (!entry) {
        currGalionIndex = -1;
        currGalionUID = -1;
        currGalionColor = opaqueBlack;
        currColorIndex = 0;
    } else {
        currGalionUID = entry->uid;
        currGalionColor = Opaque(entry->defaultColor);
        currColorIndex = 1;
    }
    UpdateCurrGalionObject();
    UpdateCurrGalionOnShip();
    UpdateColorButtons();
    UpdatePrice();
}

void Ship_UI_Repaint::UpdateCurrGalionObject() {
    const GalionModel* entry = currGalionUID >= 0 ? ShipCustomizationData::FindGalion(currGalionUID) : nullptr;
    // A figurehead whose model cannot be found is shown as none in the preview.
    GameObject* model = entry ? Templates::Get(entry->model) : nullptr;
    Show(galionNoneSelectedInfo.get(), model == nullptr);
    if (!galionObject) return;
    if (!model) {
        // The old preview is hidden, not destroyed, because its parent, placement and layer are
        // needed to set up the next one.
        galionObject->gameObject()->SetActive(false);
        return;
    }
    Transform* old = galionObject.get();
    Transform* parent = old->parent();
    // All of this has to be read before the old object is destroyed below.
    const Vector3 pos = old->localPosition(), scale = old->localScale(), angles = old->localEulerAngles();
    const int layer = old->gameObject()->layer();
    Object::DestroyImmediate(old->gameObject());
    GameObject* preview = Object::Instantiate(*model, Vector3{0, 0, 0}, Quaternion::identity, nullptr);
    Transform* t = preview->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(pos);
    t->SetLocalScale(scale);
    t->SetLocalEulerAngles(angles);
    // The root needs its own call, as the walk below starts with its children.
    preview->SetLayer(layer);
    ForRenderersTwoDeep(t, [layer](Renderer& r) { r.gameObject()->SetLayer(layer); });
    // From here the new object is the one to recolour and to replace next time, so this must come
    // before the colour is applied.
    galionObject = t;
    UpdateCurrGalionColor();
}

void Ship_UI_Repaint::UpdateCurrGalionColor() {
    if (!galionObject) return;
    ForRenderersTwoDeep(galionObject.get(), [this](Renderer& r) {
        if (std::shared_ptr<Material> mat = r.material()) mat->SetColor("_Color2", Clear(currGalionColor));
    });
}

// Sends the current figurehead to the live ship as a preview; -1 is passed for none.
void Ship_UI_Repaint::UpdateCurrGalionOnShip() {
    if (Ship* s = LiveShip()) s->SetGalion(currGalionUID, Clear(currGalionColor));
}

// One colour change has to reach both the model on the panel and the ship, so the two stay alike.
void Ship_UI_Repaint::SetGalionColor(const Color& c) {
    currGalionColor = Opaque(c);
    UpdateCurrGalionColor();
    UpdateCurrGalionOnShip();
}

// ---- Change count, accept and cancel -----------------------------------------------------------

void Ship_UI_Repaint::CountSymbolAndGalionChanges() {
    changedSymbolsCnt = changedSymbolsColorsCnt = 0;
    const std::vector<SaveSailSymbol> stored = RecordChoices(m.get());
    for (const SaveSailSymbol& c : currSailSymbols) {
        const int at = ShipCustomizationData::FindSailSaveIndex(c.sailUID, stored);
        const SailSymbol* symbol = ShipCustomizationData::FindSymbol(c.symbolUID);
        // Colours are compared only while the symbol is the same. A sail that keeps its symbol but
        // has both colours changed counts two colour changes; a sail with another symbol counts
        // one symbol change and no colours.
        if (at >= 0 && stored[static_cast<size_t>(at)].symbolUID == c.symbolUID && symbol) {
            const SaveSailSymbol& s = stored[static_cast<size_t>(at)];
            if (symbol->haveColor1 && Manifest::ColorToInt(c.color1) != Manifest::ColorToInt(s.color1))
                ++changedSymbolsColorsCnt;
            if (symbol->haveColor2 && Manifest::ColorToInt(c.color2) != Manifest::ColorToInt(s.color2))
                ++changedSymbolsColorsCnt;
        } else {
            ++changedSymbolsCnt;
        }
    }
    // The loop above sees only the current choices, so symbols taken off a sail are counted here.
    for (const SaveSailSymbol& s : stored)
        if (ShipCustomizationData::FindSailSaveIndex(s.sailUID, currSailSymbols) < 0) ++changedSymbolsCnt;
    // A different figurehead counts alone, since its colour comes with it; the colour counts only
    // when the figurehead is the same and there is one.
    changedGalion = currGalionUID != initGalionUID;
    changedGalionColor = !changedGalion && currGalionUID >= 0 &&
                         Manifest::ColorToIntA0(currGalionColor) != Manifest::ColorToIntA0(initGalionColor);
}

// Needs a record and up-to-date counts. What changed is written to the record; what did not is put
// back on the ship from the record, which clears previews that ended where they began.
void Ship_UI_Repaint::AcceptSymbolsAndGalion() {
    Ship* s = LiveShip();
    if (changedSymbolsCnt > 0 || changedSymbolsColorsCnt > 0) m->SetSailSymbols(currSailSymbols);
    else if (s && m->sailSymbols) s->SetSailSymbols(m->sailSymbols);
    else if (s) s->RestoreOriginalSailMaterials();
    changedSymbolsCnt = changedSymbolsColorsCnt = 0;
    // Read again from the record, so that the next count starts from what is now stored.
    currSailSymbols = RecordChoices(m.get());
    // The record takes the colour at alpha 1, unlike the preview on the ship.
    if (changedGalion || changedGalionColor) m->SetGalion(currGalionUID, Opaque(currGalionColor));
    else if (s) s->SetGalion(m->galionUID, m->galionCustomColor);
    changedGalion = changedGalionColor = false;
    // What was just accepted becomes the new baseline; otherwise the same figurehead would be
    // counted as a change again.
    initGalionUID = currGalionUID = s ? s->GetCurrentGalionUIDForUI() : -1;
    initGalionColor = currGalionColor = s ? s->GetCurrentGalionColorForUI() : noColor;
}

// Puts the ship back from the record, which is only read here, and uses the counts to decide what
// to undo.
void Ship_UI_Repaint::CancelSymbolsAndGalion() {
    Ship* s = LiveShip();
    if (changedSymbolsCnt > 0 || changedSymbolsColorsCnt > 0) {
        if (s && m->sailSymbols) s->SetSailSymbols(m->sailSymbols);
        else if (s) s->RestoreOriginalSailMaterials();
        changedSymbolsCnt = changedSymbolsColorsCnt = 0;
        currSailSymbols = RecordChoices(m.get());
    } else if (s && !m->sailSymbols) {
        // Opening the symbols sends the choices to the ship even when there are none, so a ship
        // without recorded symbols gets its original sails back even if nothing was counted.
        s->RestoreOriginalSailMaterials();
    }
    if (changedGalion || changedGalionColor) {
        if (s) {
            if (m->galionUID >= 0) s->SetGalion(m->galionUID, m->galionCustomColor);
            // A record that never chose a figurehead keeps the one the ship showed when
            // the screen took it up.
            else if (m->galionUID == galionNeverChosen && initGalionUID >= 0) s->SetGalion(initGalionUID, initGalionColor);
            else s->SetGalion(-1, noColor);
        }
        changedGalion = changedGalionColor = false;
        // The working figurehead is read back from the ship, so this must follow the restoring
        // above.
        UpdateCurrGalionFromShip();
    }
}
