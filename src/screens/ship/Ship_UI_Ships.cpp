/*
 * Builds the rows of the fleet list when the screen is enabled, destroys them when it is disabled,
 * and carries the lobby choice from one visit to the next. OnEnable starts Build, which gathers
 * the records, filters them by tier, creates one line for each and, in the lobby, picks a ship
 * through Center. OnBack stores the chosen ship under its tier's keys, and SelectLastMultiShip
 * reads them back. The tier range is applied only while building, so changing it later does not
 * alter lines already shown.
 */
#include "screens/ship/Ship_UI_Ships.h"

#include <algorithm>

#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "screens/ship/ShipLineList.h"
#include "screens/ship/Ship_UI_ShipLine.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"

namespace {
// The list scrolls for the lines beyond this many.
constexpr int linesWithoutScroll = 2;
}  // namespace

void Ship_UI_Ships::Describe(TypeBuilder<Ship_UI_Ships>& type) {
    type.Field("height", &Ship_UI_Ships::height)
        .Field("linePrefab", &Ship_UI_Ships::linePrefab)
        .Field("linesParent", &Ship_UI_Ships::linesParent)
        .Field("scrollerObject", &Ship_UI_Ships::scrollerObject)
        .Field("minTier", &Ship_UI_Ships::minTier)
        .Field("maxTier", &Ship_UI_Ships::maxTier)
        .Message("OnBack", &Ship_UI_Ships::OnBack);
}
REGISTER_COMPONENT(Ship_UI_Ships, Component)

std::string Ship_UI_Ships::SelectedShipUIDKey(int tier) { return "NetConfig_SelectedShipUID_Tier" + std::to_string(tier); }
std::string Ship_UI_Ships::SelectedShipDateKey(int tier) { return "NetConfig_SelectedShipDate_Tier" + std::to_string(tier); }

// A negative low removes the limit, whatever high is.
void Ship_UI_Ships::SetMultiplayerMatchingTiers(int low, int high) {
    minTier = low;
    maxTier = high;
}

bool Ship_UI_Ships::InTierRange(int tier) const { return minTier < 0 || (tier >= minTier && tier <= maxTier); }

void Ship_UI_Ships::OnEnable() {
    // The camera stays still while the list is open; OnDisable releases it again.
    CameraMovement::moveEnabled = false;
    StartCoroutine(Build());
}

void Ship_UI_Ships::OnDisable() {
    ShipLineList::DestroyLines(line);
    CameraMovement::moveEnabled = true;
}

Routine Ship_UI_Ships::Build() {
    // Waiting a frame means that a tier range set right after enabling the screen is still taken
    // into account.
    co_await NextFrame{};
    GameObject* prefab = linePrefab.get();
    if (!prefab) co_return;
    // The template is switched off so that it does not appear as a line itself.
    prefab->SetActive(false);
    const bool lobby = static_cast<bool>(MultiplayerSession::instance);
    Player::ManifestList source;
    if (lobby) {
        source = Player::GetShipsManifestsAvailableForMultiplayer();
    } else if (auto ships = Player::GetSpawnedShips()) {
        for (Ship* s : *ships) source.push_back(s->manifest);
    }
    // Each record keeps its index in source, because filtering shifts the rows: if only entries 1
    // and 3 are in range, they take rows 0 and 1 but still hand 1 and 3 to the session.
    std::vector<std::pair<std::shared_ptr<Manifest>, int>> kept;
    for (size_t i = 0; i < source.size(); ++i)
        if (!lobby || minTier < 0 || InTierRange(MultiplayerSession::GetSessionTier(source[i]->typeID)))
            kept.emplace_back(source[i], static_cast<int>(i));
    const int n = static_cast<int>(kept.size());
    // Five lines of height 1 give a scroll length of 3; two or fewer give 0.
    ShipLineList::SetScroll(scrollerObject.get(), height * static_cast<float>(std::max(0, n - linesWithoutScroll)));
    Transform* parent = linesParent ? linesParent.get() : transform();
    std::shared_ptr<Manifest> previous;
    for (int i = 0; i < n; ++i) {
        GameObject* copy = ShipLineList::MakeLine(*prefab, i, height, parent);
        // Stored before the component check, so OnDisable also destroys a copy that has no line
        // component.
        line.emplace_back(copy);
        auto* l = copy->GetComponent<Ship_UI_ShipLine>();
        if (!l) continue;
        // The partner is the ship one row up, so the first line gets none. Lobby lines never get
        // one, as the order is not changed there.
        if (!lobby && previous) l->SetChangeShip(previous);
        l->Init(this, kept[static_cast<size_t>(i)].first, kept[static_cast<size_t>(i)].second);
        previous = kept[static_cast<size_t>(i)].first;
    }
    // Only the first line prints the count of selected ships.
    if (!line.empty())
        if (auto* first = line.front()->GetComponent<Ship_UI_ShipLine>()) first->UpdateSelectedCount();
    // Runs after the loop because Center refills every line, so all of them must exist by then.
    if (lobby)
        if (Ship_UI_ShipLine* candidate = SelectLastMultiShip()) candidate->Center();
}

std::vector<Ship_UI_ShipLine*> Ship_UI_Ships::Lines() const {
    std::vector<Ship_UI_ShipLine*> out;
    for (const Ref<GameObject>& l : line)
        if (l)
            if (auto* c = l->GetComponent<Ship_UI_ShipLine>(); c && c->GetManifest()) out.push_back(c);
    return out;
}

void Ship_UI_Ships::OnBack() {
    MultiplayerSession* lobby = MultiplayerSession::instance.get();
    if (!lobby) return;
    // Saving comes first because the chosen line is found by asking the session, which is then
    // told that the player is leaving.
    SaveMultiSelectedShip();
    lobby->OnBackFromSelectShipsScreen();
}

void Ship_UI_Ships::SaveMultiSelectedShip() {
    for (Ship_UI_ShipLine* l : Lines()) {
        if (!l->GetIsActiveShip()) continue;
        const int tier = MultiplayerSession::GetSessionTier(l->GetManifest()->typeID);
        Prefs::SetInt(SelectedShipUIDKey(tier), l->GetManifest()->uid);
        Prefs::SetString(SelectedShipDateKey(tier), DateTime::Now().toSortableString());
        Prefs::Save();
        Log::Info("Fleet list: chose ship " + std::to_string(l->GetManifest()->uid) + " for tier " + std::to_string(tier));
        // Only the first chosen line is stored. Choices kept for other tiers remain and compete by
        // date on the next visit.
        return;
    }
}

Ship_UI_ShipLine* Ship_UI_Ships::SelectLastMultiShip() {
    const std::vector<Ship_UI_ShipLine*> lines = Lines();
    for (Ship_UI_ShipLine* l : lines)
        if (l->GetIsActiveShip()) return nullptr;
    // Civil tiers are numbered above the others by an offset, so the scan has to reach that far.
    // The tier table must not be empty, as the result of max_element is dereferenced.
    const int largestTier = *std::max_element(ShipData::tier.begin(), ShipData::tier.end()) +
                            MultiplayerSession::civilTierOffset;
    Ship_UI_ShipLine* best = nullptr;
    DateTime bestDate = DateTime::minValue;
    for (int tier = 0; tier <= largestTier; ++tier) {
        if (!InTierRange(tier) || !Prefs::HasKey(SelectedShipUIDKey(tier))) continue;
        DateTime date;
        // A stored choice whose date cannot be read is passed over.
        if (!DateTime::TryParse(Prefs::GetString(SelectedShipDateKey(tier)), date)) continue;
        const int uid = Prefs::GetInt(SelectedShipUIDKey(tier));
        for (Ship_UI_ShipLine* l : lines)
            if (l->GetManifest()->uid == uid && (!best || date > bestDate)) {
                best = l;
                bestDate = date;
            }
    }
    if (best) return best;
    for (Ship_UI_ShipLine* l : lines)
        if (InTierRange(MultiplayerSession::GetSessionTier(l->GetManifest()->typeID))) return l;
    return nullptr;
}
