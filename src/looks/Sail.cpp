/*
 * Sizes and dresses one sail by writing its transform's scale and its renderer's material. StartUp
 * finds the ship and the sail's group, then sets `ready`, which Update waits for. Update eases
 * `sail` towards the fold the ship gives, at intervals draws on the damage its group shares, and
 * lets Shape turn the result into a scale. CheckDamage lowers `state` and RepairSail raises it.
 * currMaterialDamaged tells the material methods which look is on the renderer, so it has to be
 * changed before SetSailSymbol is called.
 */
#include "looks/Sail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "looks/RigElement.h"
#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/SailSymbol.h"
#include "state/ShipCustomizationData.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eShipType.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {
constexpr const char* damagedMaterialPath = "Materials/sails_damaged";
constexpr const char* colorS1 = "_ColorS1";
constexpr const char* colorS2 = "_ColorS2";
constexpr const char* symTex = "_SymTex";
// The sail is set this far when furled.
constexpr float furled = 0.1f;
// Frames before a sail runs; the first damage check comes 0.3 to 0.7 s after start and
// then every 0.3 to 0.7 s on a set sail.
constexpr int startFrames = 3;
constexpr float checkMin = 0.3f, checkMax = 0.7f;
constexpr float setEnoughToCheck = 0.5f;
// The priority of each level, deck to fourth, and what the mast and a jib add.
constexpr float levelPriority[] = {0.2f, 0.4f, 0.8f, 0.84f, 0.84f};
constexpr float foreMastPriority = 0.08f, bezanMastPriority = 0.15f, jibPriority = -0.1f;
// How strongly the wind across a fore-and-aft sail fills it, and the least it bellies.
constexpr float sideFill = 5;
constexpr float leastBelly = 0.1f;
constexpr float editingScale = 1.5f;

// Writes a sail's scale only when it changes (to the bit), so that a sail at rest does not
// mark its ship's tree as moved.
void Resize(Transform& t, const Vector3& scale) {
    const Vector3 now = t.localScale();
    // Comparing bytes means even a change from 0 to -0 is written.
    if (std::memcmp(&now, &scale, sizeof now) != 0) t.SetLocalScale(scale);
}

// Carries over the symbol's look but not the main colour, which callers set themselves.
void CopySymbol(Material& to, const Material& from) {
    to.SetColor(colorS1, from.GetColor(colorS1));
    to.SetColor(colorS2, from.GetColor(colorS2));
    to.SetTexture(symTex, from.GetTexture(symTex));
    to.SetTextureScale(symTex, from.GetTextureScale(symTex));
    to.SetTextureOffset(symTex, from.GetTextureOffset(symTex));
}
}  // namespace

void Sail::Describe(TypeBuilder<Sail>& type) {
    type.Field("sailType", &Sail::sailType)
        .Field("mulShape", &Sail::mulShape)
        .Field("mulMove", &Sail::mulMove)
        .Field("forceBack", &Sail::forceBack);
}
REGISTER_COMPONENT(Sail, Component)
REGISTER_TEST_RESET(Sail)

void Sail::Awake() {
    r = GetComponent<Renderer>();
    // Both pointers start out equal; SetSailSymbol may move materialNormal to a new material, and
    // RestoreOriginalSailMaterial uses the difference to find its way back.
    if (r) materialNormal = materialNormalOrg = r->material();
    if (!materialDamaged) {
        materialDamaged = Materials::Load(damagedMaterialPath);
        if (!materialDamaged) Log::Error(std::string("Sail material not found: ") + damagedMaterialPath);
    }
}

void Sail::Start() { StartCoroutine(StartUp()); }

// Works from its arguments alone. A fore_mast jib at level 1 is a lower sail with priority 0.4 +
// 0.08 - 0.1 = 0.38.
Sail::Place Sail::PlaceInRig(int segment, int level, SailType st, bool cutter) {
    const RigSegment s = static_cast<RigSegment>(segment);
    const RigLevel l = static_cast<RigLevel>(level);
    Place p;
    p.lowerSail = (s == RigSegment::fore_mast && l == RigLevel::first && st == SailType::fok) ||
                  (l == RigLevel::deck && st != SailType::gafel && st != SailType::jonk);
    // The back group takes everything on the two rear masts, the grot_mast's sails other than
    // jibs, and a cutter's gaff sail on the fore_mast.
    if (s == RigSegment::bezan_mast || s == RigSegment::aft_mast) p.back = 1;
    if (s == RigSegment::grot_mast && st != SailType::fok) p.back = 1;
    if (s == RigSegment::fore_mast && st == SailType::gafel && cutter) p.back = 1;
    // A level outside 0 to 4 starts from 0 instead of reading past the table.
    p.priority = level >= 0 && level < 5 ? levelPriority[level] : 0;
    if (s == RigSegment::fore_mast) p.priority += foreMastPriority;
    else if (s == RigSegment::bezan_mast) p.priority += bezanMastPriority;
    if (st == SailType::fok) p.priority += jibPriority;
    return p;
}

Routine Sail::StartUp() {
    // This is the sail's own sailType; the place in the rig below is worked out from the
    // RigElement's.
    if (sailType == SailType::none) {
        Object::Destroy(this);
        co_return;
    }
    sail = furled;
    checkDamageTime = Time::time() + Random::Range(checkMin, checkMax);
    Ship* found = nullptr;
    for (Transform* t = transform()->parent(); t && !found; t = t->parent())
        found = t->gameObject()->GetComponent<Ship>();
    if (!found) {
        Log::Error("Sail not parented to ship");
        Object::Destroy(this);
        co_return;
    }
    ship = found;
    if (auto* rig = GetComponent<RigElement>()) {
        // Stays false when the ship has no manifest or its type has no data.
        bool cutter = false;
        if (found->manifest)
            if (ShipDataElement* e = ShipData::Get(found->manifest->typeID)) cutter = e->type == eShipType::cutter;
        const Place p = PlaceInRig(int(rig->segment), int(rig->level), rig->sailType, cutter);
        back = p.back, lowerSail = p.lowerSail, priority = p.priority;
    }
    // Comes after PlaceInRig, so it overrides the rig's answer, and before AddSail, so the ship is
    // told the final group.
    if (forceBack) back = 1;
    found->AddSail(back);
    co_await WaitFrames{startFrames};
    ready = true;
    // The full-size scale that Shape multiplies. It has to be read before Update first resizes the
    // sail, which is why `ready` gates Update and no wait lies between the two lines.
    scale = transform()->localScale();
    // A random pace and phase keep the sails from swelling in step.
    speed = Random::Range(1.5f, 2.1f);
    offset = Random::Range(0.0f, 2.5f);
}

void Sail::Update() {
    if (!ready || !ship) return;
    // Here the sail is shown at full size, with no wind, folding or damage.
    if (ship->manifest && ship->manifest->isShipBook) {
        Resize(*transform(), scale);
        return;
    }
    if (customizingState != eSailCustomizing::asUsual) {
        Resize(*transform(), customizingState == eSailCustomizing::enlarged ? scale * editingScale : scale);
        return;
    }
    // The strictest order wins: a lower sail takes the smaller of two folds, and on the ship that
    // ShipControl returns, a sail whose priority is above the speed slider is furled. With the
    // slider at 0.3, a sail of priority 0.38 furls.
    float target = ship->GetSailFold(back);
    if (lowerSail) target = std::min(target, ship->GetLowerSailFold());
    if (ship.get() == ShipControl::GetShip() && priority > MUI_data::GetFloat(eSlider::shipSpeed)) target = furled;
    // Covers a share of the gap equal to the frame time: from 0.1 towards 1 with 0.02 s, sail
    // becomes 0.118. The limit of 1 keeps a long frame from overshooting the target.
    sail += (target - sail) * std::min(std::max(Time::deltaTime(), 0.0f), 1.0f);
    // A sail that is nearly furled takes no damage, except that the first check runs however
    // little it is set.
    if (Time::time() >= checkDamageTime && (sail > setEnoughToCheck || firstCheckDamage)) CheckDamage();
    Shape();
}

void Sail::CheckDamage() {
    firstCheckDamage = false;
    checkDamageTime = Time::time() + Random::Range(checkMin, checkMax);
    const size_t group = back > 0 ? 1 : 0;
    const float d = ship->sailDamage[group];
    // A sail already at zero leaves the damage for the others in its group.
    if (d <= 0 || state <= 0) return;
    // With state 0.3 and damage 0.5 the state falls to -0.2, so 0.2 goes back to the group and the
    // state is set to 0.
    state -= d;
    ship->sailDamage[group] = 0;
    if (state < 0) {
        // What this sail could not take waits for the next sail of the group.
        ship->sailDamage[group] = -state;
        state = 0;
    }
    if (state < damagedBelow) ShowDamaged();
}

void Sail::ShowDamaged() {
    if (!r || !materialDamaged) return;
    r->SetSharedMaterial(materialDamaged);
    // Set before SetSailSymbol, which would otherwise replace the damaged material with a fresh
    // symbol material.
    currMaterialDamaged = true;
    // Reading material() gives this renderer its own copy, so the colours below do not reach other
    // sails that use the shared damaged material.
    std::shared_ptr<Material> m = r->material();
    if (materialNormal) m->SetColor(materialNormal->color());
    if (currSailSymbol) SetSailSymbol(currSailSymbol, currSailSymbolColor1, currSailSymbolColor2);
    else if (materialNormal && materialNormal->HasProperty(colorS1)) CopySymbol(*m, *materialNormal);
    // Comes last, because copying the normal colour also copies its alpha.
    SetStateAlpha();
}

void Sail::SetStateAlpha() {
    if (!r) return;
    if (std::shared_ptr<Material> m = r->material()) {
        Color c = m->color();
        // The alpha follows the state: a sail at 0.4 gets 0.4, and anything from 1 up gets 1.
        c.a = std::min(state, 1.0f);
        m->SetColor(c);
    }
}

// Three sine waves around 1 whose weights add up to 1, so the result stays between 0 and 2.
float Sail::Wind() const {
    const float t = Time::unscaledTime();
    return 1 + 0.8f * std::sin(t * speed + offset) + 0.1f * std::sin(2 * t * speed + 0.5f * offset) +
           0.1f * std::sin(3 * t * speed + offset / 3);
}

void Sail::Shape() {
    const Vector3 w = Weather::windDir;
    Transform* t = transform();
    switch (sailType) {
        case SailType::square:
        case SailType::trapez: {
            // The fold builds up over time: wind along the sail's forward axis opens it, wind
            // against it closes it, within 0.1 and 1.
            fold = std::clamp(fold + Vector3::Dot(t->forward(), w) * Time::unscaledDeltaTime(), furled, 1.0f);
            const float f = std::min(fold, sail);
            // A trapezoid sail also narrows as it folds, from its full width at fold 1 to 0.82 of
            // it at 0.1.
            const float x = scale.x * (sailType == SailType::trapez ? 0.2f * fold + 0.8f : 1.0f);
            Resize(*t, Vector3{x, scale.y * f, (scale.z * mulShape + mulMove * Wind()) * f});
            break;
        }
        case SailType::fok: {
            // The sign puts the belly on one side or the other depending on the wind. A dot
            // product of 0.2 either way already gives the full 1.
            const float k = std::clamp(Vector3::Dot(t->right(), w) * -sideFill, -1.0f, 1.0f);
            const float pulse = 1.1f + 0.1f * std::sin(Time::time() * speed + offset);
            Resize(*t, Vector3{sail * k * scale.x * pulse, scale.y * sail, scale.z});
            break;
        }
        case SailType::gafel: {
            float k = std::clamp(Vector3::Dot(t->right(), w) * -sideFill, -1.0f, 1.0f) *
                      (scale.x * mulShape + mulMove * Wind()) * sail;
            // Keeps the side the wind chose while holding the sail off a flat, zero-width shape.
            if (std::fabs(k) < leastBelly) k = k >= 0 ? leastBelly : -leastBelly;
            // The height shrinks far less than the length: at sail 0.1 it is still 0.73 of full.
            Resize(*t, Vector3{k, scale.y * (0.3f * sail + 0.7f), scale.z * sail});
            break;
        }
        case SailType::jonk: {
            float k = (scale.x * mulShape + mulMove * Wind()) * sail *
                      std::clamp(Vector3::Dot(t->right(), w) * sideFill, -1.0f, 1.0f);
            if (std::fabs(k) < leastBelly) k = leastBelly;
            Resize(*t, Vector3{k, scale.y * sail, scale.z});
            break;
        }
        default: break;  // a lateen sail keeps its authored shape
    }
}

// Uses what the sail needs and returns the rest: with state 0.75 and val 0.5 it takes 0.25 and
// gives back 0.25. A whole sail returns all of it.
float Sail::RepairSail(float val) {
    if (state >= 1) return val;
    const float used = std::min(1 - state, val);
    state += used;
    if (state >= mendedFrom && materialNormal) {
        // Cleared before SetSailSymbol, so that it builds an undamaged material.
        currMaterialDamaged = false;
        if (currSailSymbol) SetSailSymbol(currSailSymbol, currSailSymbolColor1, currSailSymbolColor2);
        else if (r) r->SetMaterial(materialNormal);
    } else {
        // The sail still looks damaged, or has no normal material to return to, so only its alpha
        // follows the new state.
        SetStateAlpha();
    }
    return val - used;
}

void Sail::SetSailSymbol(const SailSymbol* symbol, const Color& color1, const Color& color2) {
    // Remembered even without a renderer, as ShowDamaged and RepairSail put the symbol back from
    // these fields.
    currSailSymbol = symbol;
    currSailSymbolColor1 = color1;
    currSailSymbolColor2 = color2;
    if (!r) return;
    ShipCustomizationData* catalogue = ShipCustomizationData::Instance();
    // Every cut other than square uses the trapezoid materials.
    const bool square = sailType == SailType::square;
    if (symbol && symbol->HasTexture() && catalogue) {
        std::shared_ptr<Material> templ =
            Materials::Load(square ? catalogue->materialSymbolSquare : catalogue->materialSymbolTrapez);
        std::shared_ptr<Material> m;
        if (!currMaterialDamaged) {
            if (!templ) return;
            // A copy is coloured, so the loaded template stays as it is for other sails.
            m = std::make_shared<Material>(*templ);
            r->SetMaterial(m);
        } else {
            // A damaged sail keeps its material and takes only the symbol's placement from the
            // template; without a template the symbol is still applied.
            m = r->material();
            if (!m) return;
            if (templ) {
                m->SetTextureScale(symTex, templ->GetTextureScale(symTex));
                m->SetTextureOffset(symTex, templ->GetTextureOffset(symTex));
            }
        }
        if (symbol->haveColor1) m->SetColor(colorS1, color1);
        if (symbol->haveColor2) m->SetColor(colorS2, color2);
        if (!currMaterialDamaged && materialNormal) m->SetColor(materialNormal->color());
        m->SetTexture(symTex, Textures::Load(symbol->texture));
        if (currMaterialDamaged) SetStateAlpha();
        return;
    }
    // With no symbol to show, a damaged sail starts again from the shared damaged material, which
    // drops the old symbol; its colour and then its alpha are put back.
    if (currMaterialDamaged && materialNormal && materialDamaged) {
        r->SetSharedMaterial(materialDamaged);
        r->material()->SetColor(materialNormal->color());
        SetStateAlpha();
        return;
    }
    std::shared_ptr<Material> plain =
        catalogue ? Materials::Load(square ? catalogue->materialDefaultSquare : catalogue->materialDefaultTrapez) : nullptr;
    if (!plain) return;
    auto inst = std::make_shared<Material>(*plain);
    r->SetMaterial(inst);
    // The colour is copied before materialNormal is replaced, or it would be lost. A normal
    // material without the symbol colours stays the normal one and only lends its colour below.
    if (materialNormal && materialNormal->HasProperty(colorS1)) {
        inst->SetColor(materialNormal->color());
        materialNormal = inst;
    }
    if (materialNormal) r->material()->SetColor(materialNormal->color());
}

void Sail::RestoreOriginalSailMaterial() {
    if (materialNormal != materialNormalOrg && materialNormal && materialNormalOrg) {
        // The present colour moves to the original material first, so going back does not undo a
        // repaint.
        materialNormalOrg->SetColor(materialNormal->color());
        materialNormal = materialNormalOrg;
    }
    if (!r) return;
    if (!currMaterialDamaged) {
        if (materialNormal) r->SetMaterial(materialNormal);
        return;
    }
    std::shared_ptr<Material> m = r->material();
    if (!m) return;
    // On a damaged sail only the symbol's look changes, so the damage and its alpha stay visible.
    // If the normal material has no symbol colours to copy, the catalogue's empty symbol texture
    // is used.
    if (materialNormal && materialNormal->HasProperty(colorS1)) {
        CopySymbol(*m, *materialNormal);
    } else if (m->HasProperty(symTex)) {
        ShipCustomizationData* catalogue = ShipCustomizationData::Instance();
        if (catalogue) m->SetTexture(symTex, Textures::Load(catalogue->materialEmptySymbolTexture));
    }
}
