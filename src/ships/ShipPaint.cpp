// The ship's paint presets: hull and cabin materials by preset number, "Materials/Hull_"
// and "Materials/Cabin_" followed by the number, shared by every ship that wears them.
// The hull halves take them as shared materials, so that each ship's own copy (made
// when its damage is drawn into "_HP") never changes another ship of the same preset.
// Then the custom colours, the sail symbols and the figurehead of the ship.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "looks/Galion.h"
#include "looks/RigElement.h"
#include "looks/Sail.h"
#include "platform/core/Templates.h"
#include "platform/math/Quaternion.h"
#include "state/GalionModel.h"
#include "state/SailSymbol.h"
#include "state/ShipCustomizationData.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

namespace {

// Valid presets run from 0 to 31; SetColor turns away other numbers before it builds a material
// path.
constexpr int presetCount = 32;

// Reaches direct children only, and those without a mesh renderer are passed over. Callers check
// that the cabin material loaded before coming here.
void PaintChildren(const Renderer& part, const std::shared_ptr<Material>& cabin) {
    const Transform* t = part.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<MeshRenderer>()) r->SetSharedMaterial(cabin);
}

}  // namespace

// Works in three steps: refuse a bad preset, record it in the manifest, then hand out the two
// shared materials. A ship whose colour is locked leaves at once, with its manifest unchanged.
void Ship::SetColor(int preset) {
    if (!canChangeColor) return;
    if (preset < 0 || preset >= presetCount) {
        Log::Error("Ship.SetColor: no colour preset " + std::to_string(preset) + " for " + gameObject()->name());
        return;
    }
    // Recorded before the materials are loaded, so the preset number is kept even when one of them
    // is not found.
    if (manifest) manifest->color = preset;
    const std::string n = std::to_string(preset);
    const std::shared_ptr<Material> hullMaterial = Materials::Load("Materials/Hull_" + n);
    const std::shared_ptr<Material> cabin = Materials::Load("Materials/Cabin_" + n);
    // Either half may be absent. The two materials are tested separately, so a missing hull
    // material still lets the cabin parts be painted, and the other way round.
    for (MeshRenderer* half : {hullForDestruction.get(), hullForDestructionLeft.get()}) {
        if (half == nullptr) continue;
        if (hullMaterial) half->SetSharedMaterial(hullMaterial);
        if (cabin) PaintChildren(*half, cabin);
    }
    // Unlike the hull halves, the extra part wears the cabin material on its own renderer as well
    // as on its children.
    if (MeshRenderer* extra = hullExtra.get(); extra != nullptr && cabin) {
        extra->SetSharedMaterial(cabin);
        PaintChildren(*extra, cabin);
    }
}

// ---- Custom colours ------------------------------------------------------------------

namespace {

// Compared with a squared distance, so it stands for a difference of about 0.00001 in one channel.
// A change of 0.001 gives 0.000001, which is well above it and counts as a new colour.
constexpr float sameColorBelow = 1e-10f;
// Slots of the custom colour array.
constexpr int slotDeck = 0, slotHull = 1, slotRim = 2, slotSide = 3, slotMast = 4, slotBoom = 5, slotSails = 6;
constexpr int slotExtraCabin = 7, slotExtraCabinRim = 8, slotExtraCabinSide = 9;
// An array of 7 covers slots 0 to 6; the 3 further entries are the extra cabin slots 7 to 9. Code
// that touches slot 7 or above must test the size first.
constexpr size_t shortArray = 7, fullArray = 10;

// Alpha weighs as much as the other channels, so two colours that differ in alpha alone are
// different.
bool Differ(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= sameColorBelow;
}

// Painting goes through the renderer's own material rather than the shared one, because the shared
// one is worn by other ships of the same preset. Null when the renderer or its material is
// missing.
Material* OwnMaterial(Renderer* r) { return r ? r->material().get() : nullptr; }

template <class F> void ForDirectChildRenderers(const Transform* t, F&& f) {
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<Renderer>()) f(*r);
}

// Every material of the ship's rig wood: on active objects named "Rig" or carrying a rig
// element, without a sail, whose name holds "wood_rig" in any case.
template <class F> void ForRigWood(const GameObject& ship, F&& f) {
    // The callback answers whether to go on: true moves to the next matching material, false ends
    // the whole walk, not just the current renderer.
    for (Renderer* r : ship.GetComponentsInChildren<Renderer>()) {
        GameObject* go = r->gameObject();
        if (go->GetComponent<Sail>() != nullptr) continue;
        if (go->name() != "Rig" && go->GetComponent<RigElement>() == nullptr) continue;
        const std::vector<std::shared_ptr<Material>> shared = r->sharedMaterials();
        // The index serves both lists: slot i is tested by name in the shared list and then taken
        // from the renderer's own list. Testing the shared name first means that renderers without
        // rig wood are not asked for copies.
        for (size_t i = 0; i < shared.size(); ++i) {
            if (!shared[i]) continue;
            std::string lower = shared[i]->name();
            // The parameter is unsigned char because tolower is undefined for negative values,
            // which a plain char can hold for bytes above 127.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower.find("wood_rig") == std::string::npos) continue;
            // The renderer's own copy of that slot (made on first use).
            if (!f(*r->materials()[i])) return;
        }
    }
}

// The same slots land in different shader colours on the half and on its children: the rim is
// _Color3 on the half but _Color1 on a child, and the side is _Color4 on the half but _Color3 on a
// child. The deck colour is not passed to children.
void PaintHullHalf(Renderer* half, const std::vector<Color>& c, const Color& colorS) {
    Material* m = OwnMaterial(half);
    if (!m) return;
    m->SetColor("_Color1", c[slotDeck]);
    m->SetColor("_Color2", c[slotHull]);
    m->SetColor("_Color3", c[slotRim]);
    m->SetColor("_Color4", c[slotSide]);
    ForDirectChildRenderers(half->transform(), [&](Renderer& r) {
        Material* cm = OwnMaterial(&r);
        if (!cm) return;
        cm->SetColor("_Color1", c[slotRim]);
        cm->SetColor("_Color2", c[slotHull]);
        cm->SetColor("_Color3", c[slotSide]);
        cm->SetColor("_ColorS", colorS);
    });
}

// Needs at least 8 entries, since slot 7 is read without a test; the caller sees to that. The rim
// and side are painted only when slot 9 exists too, so an array of 8 or 9 colours changes just the
// cabin colour.
void PaintExtraPart(Material& m, const std::vector<Color>& c, const Color& colorS) {
    m.SetColor("_Color2", c[slotExtraCabin]);
    m.SetColor("_ColorS", colorS);
    if (c.size() > slotExtraCabinSide) {
        m.SetColor("_Color1", c[slotExtraCabinRim]);
        m.SetColor("_Color3", c[slotExtraCabinSide]);
    }
}

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 becomes 2 and 3.5 becomes 4.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

void Ship::SetCustomColors(const std::optional<std::vector<Color>>& colors) {
    // The hull, rig and sail painting below index slots 0 to 6 without further tests, so a shorter
    // array must be refused here.
    if (!colors || !canChangeColor || colors->size() < shortArray) return;
    const std::vector<Color>& c = *colors;
    Color colorS{0, 0, 0, 0};
    // _ColorS is not among the custom colours. It is read from the right half and carried over to
    // the children and extra parts, or is all zero when that half has no material.
    if (Material* right = OwnMaterial(hullForDestruction.get())) colorS = right->GetColor("_ColorS");
    PaintHullHalf(hullForDestruction.get(), c, colorS);
    PaintHullHalf(hullForDestructionLeft.get(), c, colorS);
    if (c.size() > shortArray)
        for (MeshRenderer* extra : {hullExtra.get(), hullExtra2.get()}) {
            if (Material* m = OwnMaterial(extra)) PaintExtraPart(*m, c, colorS);
            if (extra)
                ForDirectChildRenderers(extra->transform(), [&](Renderer& r) {
                    if (Material* m = OwnMaterial(&r)) PaintExtraPart(*m, c, colorS);
                });
        }
    // Returning true keeps the walk going, so that all the rig wood gets the mast and boom
    // colours.
    ForRigWood(*gameObject(), [&](Material& m) {
        m.SetColor("_Color2", c[slotMast]);
        m.SetColor("_Color4", c[slotBoom]);
        return true;
    });
    // The sail's current material and its materialNormal are both tinted, so the two hold the same
    // sail colour.
    for (Sail* sail : GetComponentsInChildren<Sail>()) {
        if (sail->r)
            if (Material* m = OwnMaterial(sail->r.get())) m->SetColor(c[slotSails]);
        if (sail->materialNormal) sail->materialNormal->SetColor(c[slotSails]);
    }
}

// The reverse of SetCustomColors, with the same slot order. The result has 10 entries when the
// ship has an extra part and 7 otherwise; a slot whose part or material is missing stays all zero.
std::vector<Color> Ship::GetCustomColors() const {
    std::vector<Color> c(hullExtra || hullExtra2 ? fullArray : shortArray, Color{0, 0, 0, 0});
    if (hullForDestruction)
        if (std::shared_ptr<Material> m = hullForDestruction->sharedMaterial()) {
            c[slotDeck] = m->GetColor("_Color1");
            c[slotHull] = m->GetColor("_Color2");
            c[slotRim] = m->GetColor("_Color3");
            c[slotSide] = m->GetColor("_Color4");
        }
    // The second extra part is read last, so its colours replace those of the first when both have
    // a material.
    for (MeshRenderer* extra : {hullExtra.get(), hullExtra2.get()})
        if (extra)
            if (std::shared_ptr<Material> m = extra->sharedMaterial()) {
                c[slotExtraCabin] = m->GetColor("_Color2");
                c[slotExtraCabinRim] = m->GetColor("_Color1");
                c[slotExtraCabinSide] = m->GetColor("_Color3");
            }
    // One material is enough, because SetCustomColors gives all the rig wood the same two colours;
    // returning false stops the walk there.
    ForRigWood(*gameObject(), [&](Material& m) {
        c[slotMast] = m.GetColor("_Color2");
        c[slotBoom] = m.GetColor("_Color4");
        return false;
    });
    for (Sail* sail : GetComponentsInChildren<Sail>())
        if (sail->r)
            if (std::shared_ptr<Material> m = sail->r->sharedMaterial()) {
                c[slotSails] = m->color();
                break;
            }
    return c;
}

// Adds a charge for each changed colour slot, scaled by the ship's size or its rig, to flat
// charges for symbols and the figurehead. With sizeV of x 10, y 8, z 50, a new deck colour costs
// 10 × 50 × 0.04 = 20 and a new rim 2 × 50 × 0.07 = 7. Arrays shorter than 7 give a price of 0.
int Ship::GetRepaintShipPrice(const std::vector<Color>& initialColors, const std::vector<Color>& colors,
                              int changedSymbolsCnt, int changedSymbolsColorsCnt, bool changedGalion,
                              bool changedGalionColor) const {
    if (initialColors.size() < shortArray || colors.size() < shortArray) return 0;
    int masts = 0, yards = 0, sails = 0;
    for (RigElement* e : GetComponentsInChildren<RigElement>()) {
        // A rig element that also carries a sail is left out here; sails are counted separately
        // below.
        if (e->gameObject()->GetComponent<Sail>() != nullptr) continue;
        if (e->type == RigType::mast) ++masts;
        else if (e->type == RigType::yard || e->type == RigType::backyard) ++yards;
    }
    sails = static_cast<int>(GetComponentsInChildren<Sail>().size());
    const bool withExtra = initialColors.size() > shortArray && colors.size() > shortArray;
    auto term = [&](int slot) -> float {
        switch (slot) {
        case slotDeck: return sizeV.x * sizeV.z * 0.04f;
        case slotHull: return 2 * sizeV.y * sizeV.z * 0.025f;
        case slotRim: return 2 * sizeV.z * 0.07f;
        case slotSide: return 2 * sizeV.y * sizeV.z * 0.25f * 0.07f;
        case slotMast: return static_cast<float>(masts) * 0.7f;
        case slotBoom: return static_cast<float>(yards) * 0.7f;
        case slotSails: return static_cast<float>(sails);
        case slotExtraCabin: return withExtra ? 2 * sizeV.z * 0.07f : 0.0f;
        default: return 0.0f;
        }
    };
    int price = 0;
    const size_t n = std::min(initialColors.size(), colors.size());
    // The loop ends at slot 7, so the extra cabin is charged by its main colour and slots 8 and 9
    // add nothing. Rounding is done per slot: 2 masts and 2 yards cost 1.4 each, which gives 1 + 1
    // = 2, not the 3 that rounding their sum would give.
    for (size_t i = 0; i < n && i <= static_cast<size_t>(slotExtraCabin); ++i)
        if (Differ(initialColors[i], colors[i])) price += static_cast<int>(RoundHalfEven(term(static_cast<int>(i))));
    // Two changed symbols and one changed symbol colour add 10 × 2 + 3 × 1 = 23.
    price += 10 * changedSymbolsCnt + 3 * changedSymbolsColorsCnt;
    if (changedGalion) price += 40;
    if (changedGalionColor) price += 10;
    return price;
}

// ---- Sail symbols ----------------------------------------------------------------------

void Ship::SetSailSymbols(const std::optional<std::vector<SaveSailSymbol>>& symbols) {
    // No list at all leaves the sails as they are, whereas a list without an entry for some sail
    // hands that sail a null symbol and zero colours below.
    if (!symbols) return;
    for (const SailElementInfo& e : allPaintSailElements) {
        if (!e.rig) continue;
        Sail* sail = e.rig->gameObject()->GetComponent<Sail>();
        if (!sail) continue;
        const SaveSailSymbol* save = ShipCustomizationData::FindSailSave(e.uid, symbols);
        const SailSymbol* symbol = save ? ShipCustomizationData::FindSymbol(save->symbolUID) : nullptr;
        const Color none{0, 0, 0, 0};
        sail->SetSailSymbol(symbol, save ? save->color1 : none, save ? save->color2 : none);
    }
}

void Ship::RestoreOriginalSailMaterials() {
    for (const SailElementInfo& e : allPaintSailElements)
        if (e.rig)
            if (Sail* sail = e.rig->gameObject()->GetComponent<Sail>()) sail->RestoreOriginalSailMaterial();
}

// ---- Figurehead ------------------------------------------------------------------------

namespace {
// SetGalion takes this uid as a request to change nothing; other negative uids remove the
// figurehead.
constexpr int galionNeverChosen = -2;
// Opaque black is a marker rather than a paint: SetGalion replaces it with the hull's _Color2.
constexpr Color hullTintedGalion{0, 0, 0, 1};
}  // namespace

// Remembers where the built-in figurehead sits before it may be removed, since SetGalion needs
// that parent and pose to mount another. It must therefore run before the first SetGalion that is
// to add a model.
void Ship::InitGalion() {
    Galion* g = GetComponentInChildren<Galion>();
    if (!g) return;
    haveGalion = true;
    Transform* t = g->transform();
    galionParent = t->parent();
    galionPos = t->localPosition();
    galionAngles = t->localEulerAngles();
    galionScale = t->localScale();
    const ShipDataElement* type = manifest ? ShipData::GetOrNull(manifest->typeID) : nullptr;
    // Also taken when the manifest or the ship type is missing. The removal is immediate, so a
    // later search for a Galion no longer finds it; g and t must not be used after this line.
    if (!type || !type->keepDefaultGalion) Object::DestroyImmediate(g->gameObject());
}

void Ship::SetGalion(int uid, const Color& color) {
    if (uid == galionNeverChosen) return;
    // The old figurehead goes before the new one is looked up, so an unknown uid, an unset mount
    // or a missing template leaves the ship without one.
    if (Galion* old = GetComponentInChildren<Galion>()) Object::DestroyImmediate(old->gameObject());
    if (uid < 0) return;
    GalionModel* entry = ShipCustomizationData::FindGalion(uid);
    if (!entry || !galionParent) return;
    GameObject* model = Templates::Get(entry->model);
    if (!model) return;
    GameObject* go = Object::Instantiate(*model, Vector3{0, 0, 0}, Quaternion::identity, nullptr);
    Transform* t = go->transform();
    // Attached first and posed after, because the remembered values are local to this parent.
    t->SetParent(galionParent.get(), false);
    t->SetLocalPosition(galionPos);
    t->SetLocalEulerAngles(galionAngles);
    t->SetLocalScale(galionScale);
    Color tint = color;
    // The marker is matched exactly, alpha included, so black with any other alpha is painted as
    // black. Without a hull material the marker colour itself is used.
    if (tint.r == hullTintedGalion.r && tint.g == hullTintedGalion.g && tint.b == hullTintedGalion.b &&
        tint.a == hullTintedGalion.a && hullForDestruction)
        if (std::shared_ptr<Material> hullMaterial = hullForDestruction->sharedMaterial()) {
            const Color h = hullMaterial->GetColor("_Color2");
            tint.r = h.r;
            tint.g = h.g;
            tint.b = h.b;
        }
    // Alpha is dropped whatever the caller passed: red with alpha 1 is stored as red with alpha 0.
    const Color paint{tint.r, tint.g, tint.b, 0};
    auto paintRenderer = [&](Transform* c) {
        if (auto* r = c->gameObject()->GetComponent<Renderer>())
            if (Material* m = OwnMaterial(r)) m->SetColor("_Color2", paint);
    };
    // Paints two levels, children and grandchildren; a renderer on the model's root keeps its
    // colour.
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        paintRenderer(child);
        for (int j = 0; j < child->childCount(); ++j) paintRenderer(child->GetChild(j));
    }
}

// Finds the uid by name, since the figurehead object is not asked for one: the entry matches when
// the object's name begins with its template's name, so a suffix on the copy does no harm. Returns
// -1 when nothing matches.
int Ship::GetCurrentGalionUIDForUI() const {
    const Galion* g = GetComponentInChildren<Galion>();
    if (!g) return -1;
    const std::string& name = g->gameObject()->name();
    for (const Ref<GalionModel>& entry : ShipCustomizationData::GetGalions()) {
        if (!entry || !entry->HasModel()) continue;
        const GameObject* model = Templates::Get(entry->model);
        if (model && name.rfind(model->name(), 0) == 0) return entry->uid;
    }
    return -1;
}

// Reads the first direct child that has a material, and does not look at grandchildren. After
// SetGalion has painted that child, the colour comes back with alpha 0, and with the hull's colour
// where the marker was passed.
Color Ship::GetCurrentGalionColorForUI() const {
    const Galion* g = GetComponentInChildren<Galion>();
    if (!g) return Color{0, 0, 0, 0};
    const Transform* t = g->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<Renderer>())
            if (std::shared_ptr<Material> m = r->sharedMaterial()) return m->GetColor("_Color2");
    return Color{0, 0, 0, 0};
}

void Ship::DisableLOD(bool disable) {
    // The flag is stored even when there is no hull to notify.
    lodDisabled = disable;
    // Every detail switch of the hull keeps the ship at full detail.
    if (hull) hull->gameObject()->BroadcastMessage("DisableLOD", disable, SendMessageOptions::DontRequireReceiver);
}
