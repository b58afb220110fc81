/*
 * Turns a player's match ship into text and back, and rebuilds a ship record from what a peer
 * sent. ToText and FromText handle one ship, and the list functions join and split such texts.
 * Reading checks only the three numbers; the record line is checked later, by LoadPeerManifest,
 * which hands out a manifest only when every test has passed.
 */
#include "multiplayer/MultiplayerShipInfo.h"

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"

namespace {

constexpr char shipPartsSeparator = '|';
constexpr char shipsSeparator = ';';
// Four parts mean three separators, which is the size of the cut array in FromText.
constexpr size_t shipTextParts = 4;

}  // namespace

void MultiplayerShipInfo::Copy(const MultiplayerShipInfo& val) {
    id = val.id;
    localIndex = val.localIndex;
    uid = val.uid;
    save = val.save;
}

std::string MultiplayerShipInfo::ToText() const {
    const std::string sep(1, shipPartsSeparator);
    // The record line goes last because it may hold the separator itself.
    return Invariant::ToString(id) + sep + Invariant::ToString(localIndex) + sep + Invariant::ToString(uid) + sep +
           save;
}

std::optional<MultiplayerShipInfo> MultiplayerShipInfo::FromText(const std::string& text) {
    // The record line itself holds '|' (between its captains), so only the first three
    // separate fields: everything after the third is the line.
    size_t cut[shipTextParts - 1];
    size_t from = 0;
    for (size_t& at : cut) {
        at = text.find(shipPartsSeparator, from);
        if (at == std::string::npos) return std::nullopt;
        from = at + 1;
    }
    MultiplayerShipInfo info;
    // For "12|0|35|a|b" the cuts are 2, 4 and 7, which gives id 12, index 0, uid 35 and the line
    // "a|b".
    if (!Invariant::TryParseInt(std::string_view(text).substr(0, cut[0]), info.id) ||
        !Invariant::TryParseInt(std::string_view(text).substr(cut[0] + 1, cut[1] - cut[0] - 1), info.localIndex) ||
        !Invariant::TryParseInt(std::string_view(text).substr(cut[1] + 1, cut[2] - cut[1] - 1), info.uid))
        return std::nullopt;
    info.save = text.substr(cut[2] + 1);
    return info;
}

std::string MultiplayerShipInfo::ListToText(const std::vector<MultiplayerShipInfo>& ships) {
    std::string text;
    for (size_t i = 0; i < ships.size(); ++i) {
        if (i > 0) text += shipsSeparator;
        text += ships[i].ToText();
    }
    return text;
}

std::vector<MultiplayerShipInfo> MultiplayerShipInfo::ListFromText(const std::string& text) {
    std::vector<MultiplayerShipInfo> ships;
    if (text.empty()) return ships;
    // An unreadable piece is dropped, so the result can be shorter than the list sent and
    // positions may shift.
    for (const std::string& piece : StringUtil::Split(text, shipsSeparator))
        if (auto ship = FromText(piece)) ships.push_back(std::move(*ship));
    return ships;
}

std::shared_ptr<Manifest> MultiplayerShipInfo::LoadPeerManifest() const {
    auto m = std::make_shared<Manifest>();
    // An empty line is refused before any loading is tried.
    if (save.empty() || !m->LoadFromString(save, true) || m->type != eManifest::ship) {
        Log::Error("MultiplayerShipInfo: a peer's ship line is no ship record");
        return nullptr;
    }
    const ShipDataElement* type = ShipData::GetOrNull(m->typeID);
    // An id of 0 accepts any known type; any other id must equal the type in the record.
    if (!type || (id != 0 && m->typeID != id)) {
        Log::Error("MultiplayerShipInfo: a peer's ship has an unknown or another type " + Invariant::ToString(m->typeID));
        return nullptr;
    }
    m->inAppPurchaseInfo.clear();
    m->ClampToMaxValues();
    return m;
}
