/*
 * Loads the catalogue of sail symbols and galions once, on first use, gives the usable entries
 * their uids, and works out which sails of a ship can be painted. Lookups go through Instance,
 * which calls Init, so no separate start-up call is needed. For a ship, InitPaintSailsElements
 * builds the sail list in path order, and FillPaintSailsElements then marks the automatically
 * painted sails and returns a sorted selection. Stored choices refer to sails and symbols by uid,
 * so the order of sails and of pack entries must stay stable.
 */
#include "platform/core/ToInt.h"
#include "state/ShipCustomizationData.h"

#include <algorithm>

#include "looks/RigElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "ships/Ship.h"
#include "state/GalionModel.h"
#include "state/GalionPack.h"
#include "state/SailSymbol.h"
#include "state/SailSymbolsPack.h"

namespace {

// Puts the pack type above the low 16 bits that hold the index: index 3 in a pack of type 2 gives
// 131075. Uids stay unique only while each pack has its own type and fewer than 65536 entries.
int Uid(int index, eSpecial packType) { return index + ToInt(packType) * 65536; }

// These names are part of the path that orders the sails, so changing one can shift sail uids and
// attach stored choices to other sails.
std::string SegmentName(RigSegment s) {
    switch (s) {
        case RigSegment::bow: return "bow";
        case RigSegment::fore_mast: return "fore_mast";
        case RigSegment::grot_mast: return "grot_mast";
        case RigSegment::bezan_mast: return "bezan_mast";
        case RigSegment::aft_mast: return "aft_mast";
    }
    return Invariant::ToString(static_cast<int32_t>(s));
}

std::string LevelName(RigLevel l) {
    switch (l) {
        case RigLevel::deck: return "deck";
        case RigLevel::first: return "first";
        case RigLevel::second: return "second";
        case RigLevel::third: return "third";
        case RigLevel::fourth: return "fourth";
    }
    return Invariant::ToString(static_cast<int32_t>(l));
}

bool IsOn(const SailElementInfo& e, RigSegment segment, RigLevel level) {
    return e.rig && e.rig->segment == segment && e.rig->level == level;
}

}  // namespace

void ShipCustomizationData::Init() {
    // Only success sets `inst`; after a failure the next call tries again.
    if (inst) return;
    GameObject* original = Templates::Get(resourceName);
    // Templates::Get has logged a missing or unreadable catalogue.
    if (!original) return;
    GameObject* go = Object::Instantiate(*original);
    auto* data = go->GetComponent<ShipCustomizationData>();
    if (!data) {
        Log::Error("ShipCustomizationData: the resource has no catalogue component");
        Object::Destroy(go);
        return;
    }
    // Keeps the catalogue across scene loads, since `inst` and the lists below refer to its
    // objects.
    Object::DontDestroyOnLoad(go);
    inst = data;

    data->allSymbols.clear();
    for (const Ref<SailSymbolsPack>& pack : data->sailPacks) {
        if (!pack) continue;
        for (size_t i = 0; i < pack->symbols.size(); ++i) {
            SailSymbol* s = pack->symbols[i].get();
            // A skipped entry still uses up its index, so entries after it keep their uids.
            if (!s || !s->HasTexture()) continue;
            s->pack = pack.get();
            s->uid = Uid(static_cast<int>(i), pack->type);
            data->allSymbols.emplace_back(s);
        }
    }
    data->allGalions.clear();
    for (const Ref<GalionPack>& pack : data->galionPacks) {
        if (!pack) continue;
        for (size_t i = 0; i < pack->galions.size(); ++i) {
            GalionModel* g = pack->galions[i].get();
            // Same rule as for symbols: a galion without a model is not offered but holds its
            // place.
            if (!g || !g->HasModel()) continue;
            g->pack = pack.get();
            g->uid = Uid(static_cast<int>(i), pack->type);
            data->allGalions.emplace_back(g);
        }
    }
}

ShipCustomizationData* ShipCustomizationData::Instance() {
    Init();
    return inst.get();
}

const std::vector<Ref<SailSymbol>>& ShipCustomizationData::GetSymbols() {
    // Gives callers a valid reference to an empty list when there is no catalogue.
    static const std::vector<Ref<SailSymbol>> none;
    ShipCustomizationData* data = Instance();
    return data ? data->allSymbols : none;
}

const std::vector<Ref<GalionModel>>& ShipCustomizationData::GetGalions() {
    static const std::vector<Ref<GalionModel>> none;
    ShipCustomizationData* data = Instance();
    return data ? data->allGalions : none;
}

SailSymbol* ShipCustomizationData::FindSymbol(int uid) {
    for (const Ref<SailSymbol>& s : GetSymbols())
        if (s && s->uid == uid) return s.get();
    return nullptr;
}

GalionModel* ShipCustomizationData::FindGalion(int uid) {
    for (const Ref<GalionModel>& g : GetGalions())
        if (g && g->uid == uid) return g.get();
    return nullptr;
}

// The result points into `choices` and holds only until that vector is changed; null means no
// choice is stored for the sail.
const SaveSailSymbol* ShipCustomizationData::FindSailSave(int sailUID,
                                                          const std::optional<std::vector<SaveSailSymbol>>& choices) {
    const int i = FindSailSaveIndex(sailUID, choices);
    return i < 0 ? nullptr : &(*choices)[static_cast<size_t>(i)];
}

int ShipCustomizationData::FindSailSaveIndex(int sailUID, const std::optional<std::vector<SaveSailSymbol>>& choices) {
    if (!choices) return -1;
    for (size_t i = 0; i < choices->size(); ++i)
        if ((*choices)[i].sailUID == sailUID) return static_cast<int>(i);
    return -1;
}

// Walks up from the object to the ship, which is itself left out, then joins the names from the
// top down. A rig element contributes its orgName, segment and level, as in
// "hull/main|fore_mast|deck", and other objects their plain name.
std::string ShipCustomizationData::GetChildNamePath(const Ship* ship, const GameObject* go) {
    const GameObject* top = ship ? ship->gameObject() : nullptr;
    std::vector<std::string> names;
    for (const Transform* t = go ? go->transform() : nullptr; t && t->gameObject() != top; t = t->parent()) {
        const GameObject* step = t->gameObject();
        if (const auto* rig = step->GetComponent<RigElement>())
            names.push_back(rig->orgName + "|" + SegmentName(rig->segment) + "|" + LevelName(rig->level));
        else
            names.push_back(step->name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

std::vector<SailElementInfo> ShipCustomizationData::InitPaintSailsElements(const Ship* ship) {
    std::vector<SailElementInfo> list;
    if (!ship) return list;
    for (RigElement* rig : ship->gameObject()->GetComponentsInChildren<RigElement>(true)) {
        if (rig->type == RigType::frontsail) Log::Error("frontsail");
        // Only square and trapez sails can carry a symbol; everything else gets no entry and so no
        // uid.
        if (rig->type != RigType::sail || (rig->sailType != SailType::square && rig->sailType != SailType::trapez))
            continue;
        SailElementInfo e;
        e.rig = rig;
        e.path = GetChildNamePath(ship, rig->gameObject());
        e.uid = -1;
        e.canAutoPaint = false;
        // Segment outweighs level: segment 2 with level 1 gives 513 and sorts after segment 1 with
        // level 4, which gives 260.
        e.prior = static_cast<int>(rig->level) + static_cast<int>(rig->segment) * 256;
        // Before the first entry whose path is greater, after equal ones.
        auto at = std::find_if(list.begin(), list.end(), [&](const SailElementInfo& o) {
            return StringUtil::CompareOrdinalIgnoreCase(o.path, e.path) > 0;
        });
        list.insert(at, std::move(e));
    }
    // Numbered only once the list is complete, because each insertion moves the entries behind it.
    // The uid is thus the place in path order.
    for (size_t i = 0; i < list.size(); ++i) list[i].uid = static_cast<int>(i);
    return list;
}

// Marks the sails in the caller's list and returns copies of them, all with a rig or just the
// marked ones. Later changes to one list do not reach the other.
std::vector<SailElementInfo> ShipCustomizationData::FillPaintSailsElements(
    std::vector<SailElementInfo>& allPaintSailElements, bool all) {
    auto& list = allPaintSailElements;
    // The fallback below takes list.front(), which needs at least one entry.
    if (list.empty()) return list;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].canAutoPaint = false;
        // Uids are set from the position again, so the list must be passed whole and in the order
        // InitPaintSailsElements gave it.
        list[i].uid = static_cast<int>(i);
    }
    int marked = 0;
    // Deck sails of the fore mast come first, then those of the grot mast, two in total; two on
    // the fore mast leave none for the grot mast.
    for (RigSegment mast : {RigSegment::fore_mast, RigSegment::grot_mast})
        for (auto& e : list)
            if (marked < 2 && IsOn(e, mast, RigLevel::deck)) {
                e.canAutoPaint = true;
                ++marked;
            }
    // Without a deck sail on either mast, one sail is still marked: the first-level sail of the
    // fore mast, or else the first in the list.
    if (marked == 0) {
        auto first = std::find_if(list.begin(), list.end(),
                                  [](const SailElementInfo& e) { return IsOn(e, RigSegment::fore_mast, RigLevel::first); });
        (first != list.end() ? *first : list.front()).canAutoPaint = true;
    }
    std::vector<SailElementInfo> out;
    for (const auto& e : list)
        if (e.rig && (all || e.canAutoPaint)) out.push_back(e);
    // The stable sort keeps path order among sails of the same segment and level.
    std::stable_sort(out.begin(), out.end(),
                     [](const SailElementInfo& a, const SailElementInfo& b) { return a.prior < b.prior; });
    return out;
}

// Returns a pointer into `list`, valid until the list grows or is reordered, so changes through it
// reach the caller's entry.
SailElementInfo* ShipCustomizationData::FindPaintSailsElement(int sailUID, std::vector<SailElementInfo>& list) {
    for (auto& e : list)
        if (e.uid == sailUID) return &e;
    return nullptr;
}

// allSymbols and allGalions are not authored fields; Init builds them from the packs.
void ShipCustomizationData::Describe(TypeBuilder<ShipCustomizationData>& type) {
    type.Field("sailPacks", &ShipCustomizationData::sailPacks)
        .Field("materialSymbolSquare", &ShipCustomizationData::materialSymbolSquare)
        .Field("materialSymbolTrapez", &ShipCustomizationData::materialSymbolTrapez)
        .Field("materialDefaultSquare", &ShipCustomizationData::materialDefaultSquare)
        .Field("materialDefaultTrapez", &ShipCustomizationData::materialDefaultTrapez)
        .Field("materialEmptySymbolTexture", &ShipCustomizationData::materialEmptySymbolTexture)
        .Field("customizeSymbolsColors", &ShipCustomizationData::customizeSymbolsColors)
        .Field("galionPacks", &ShipCustomizationData::galionPacks)
        .Field("customizeGalionsColors", &ShipCustomizationData::customizeGalionsColors);
}
REGISTER_COMPONENT(ShipCustomizationData, Component)
