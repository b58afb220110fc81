/*
 * Runs a place on the world map: whether its marker is shown and with which icon, the text that
 * describes it, and what a click on it offers. InitAwake settles party and size; OnEnable and
 * UpdateVisible then apply a conquest, test the visibility and go through Show or Hide. Click
 * makes the place the active location, has PrepareDescription write `description`, passes it on to
 * the window and sets the buttons for sailing and for switching town.
 */
#include "world/Location.h"

#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "quests/Mission_Smuggler.h"
#include "quests/SideQuestsManager.h"
#include "quests/QuestsManager.h"
#include "state/Captains.h"
#include "state/Cargo.h"
#include "state/Economy.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "world/Building.h"
#include "world/Fleet.h"
#include "world/FleetManager.h"
#include "world/LocationNameGenerator.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

constexpr int merchantGiver = 2;
// A mission place is hidden while a map fleet is nearer than this (map units).
constexpr float fleetHidesPlace = 0.6f;

// IconIndex returns positions in this list, so the order is fixed. From 13 on, the entry for a
// town's party is 13 + party: party 1 is at 14, the British icon.
constexpr std::array<const char*, 20> iconPaths = {
    "Area/UI_mapicon_mission_cargo",    "Area/UI_mapicon_mission",
    "Area/UI_mapicon_mission_fight",    "Area/UI_mapicon_mission_convoy",
    "Area/UI_mapicon_mission_smuggler", "Area/UI_mapicon_town_smuggler",
    "Area/UI_mapicon_mission_help",     "Area/UI_mapicon_mission_pirates",
    "Area/UI_mapicon_mission_taxship",  "Area/UI_mapicon_town_player",
    "Area/UI_mapicon_town_sidequest_Merchant", "Area/UI_mapicon_town_cannibal",
    "Area/UI_mapicon_mission_slave",    "Area/UI_mapicon_town_player",
    "Area/UI_mapicon_town_british",     "Area/UI_mapicon_town_spanish",
    "Area/UI_mapicon_town_french",      "Area/UI_mapicon_town_danish",
    "Area/UI_mapicon_town_dutch",       "Area/UI_mapicon_town_usa"};

const char* LocName(int type) { return type == 1 ? "town" : type == 0 ? "mission" : "unknown"; }

// The name of a party of eParty as the port keys spell it ("tPort_british").
std::string PartyName(int p) {
    // The position is the party number. A number outside the list comes back as digits, and
    // PrepareDescription leaves the port line out when no text exists for the key.
    static constexpr std::array<const char*, 17> names = {
        "player", "british", "spain", "french", "denmark", "netherland", "usa", "portugal",
        "haiti", "venezuela", "colombia", "mexico", "panama", "cannibal", "whiteFlag",
        "smugglers", "freelancer"};
    if (p >= 0 && p < static_cast<int>(names.size())) return names[static_cast<size_t>(p)];
    return std::to_string(p);
}

void AddBlock(std::string& d, const std::string& block) {
    // The blank line goes only between blocks, so a text that starts empty gets no leading gap.
    if (!d.empty()) d += "\n\n";
    d += block;
}

GameObject* FindOnce(Ref<GameObject>& cached, const char* name) {
    // Searches by name only while the reference is empty, so a failed search is repeated on the
    // next call.
    if (!cached) cached = GameObject::Find(name);
    return cached.get();
}

}  // namespace

void Location::InitAwake() {
    // A second run would store the party of a conqueror as originalParty, since TakeConqueredParty
    // overwrites `party`.
    if (initedAwake) return;
    initedAwake = true;
    r = gameObject()->GetComponent<Renderer>();
    // Comes before originalParty is stored, so a pirate place is remembered as a smugglers' one.
    // Bases of side quests keep their party.
    if (Party::IsPirate(party) && !IsSideQuestsBase()) party = smugglersParty;
    originalParty = party;
    // These two parties get size 1 whatever was set. Otherwise 0 means not set, and the area
    // decides: 12 gives size 1, 13 gives size 2.
    if (party == cannibalParty || party == smugglersParty)
        size = 1;
    else if (size == 0)
        size = area % 2 + 1;
}

void Location::OnEnable() {
    // Area numbers below 200 are expected to be towns. A mismatch is only logged, with the
    // position to find the object by; the place goes on working.
    if (!IsTown() && area < 200) {
        const Vector3 p = transform()->position();
        Log::Error(std::to_string(area) + " Location is type " + LocName(type) + "  (" + std::to_string(p.x) +
                   ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    }
    LoadIcons();
    TakeConqueredParty();
    if (ShouldBeVisible())
        Show();
    else
        Hide();
    const float s = IsTown() ? 0.25f : 0.3f;
    transform()->SetLocalScale(Vector3(s, s, s));
}

Vector3 Location::Pos() const {
    const Vector3 p = transform()->localPosition();
    return Vector3(p.x, p.y, 0);
}

void Location::LoadIcons() {
    if (iconsLoaded) return;
    // Set before the loading, so the paths are probed once even when some do not exist. A missing
    // file leaves its slot empty, and Show then keeps the material the marker has.
    iconsLoaded = true;
    for (size_t i = 0; i < iconPaths.size(); ++i)
        if (Resources::Resolve(iconPaths[i], {".mat.json"})) icon[i] = Materials::Load(iconPaths[i]);
}

void Location::TakeConqueredParty() {
    // Only `party` changes; originalParty still tells who held the town before.
    if (Player::IsTownConquered(area)) party = 0;
}

bool Location::ShouldBeVisible() const {
    if (!Player::IsLocationKnown(this)) return false;
    // A known town stays visible with fleets around it; only other places give way to them.
    return IsTown() || !Fleet::IsFleetAround(transform()->localPosition(), fleetHidesPlace);
}

// The renderer's enabled flag is the record of visibility. Without a renderer the place counts as
// hidden.
bool Location::IsVisible() const { return r && r->enabled(); }

void Location::UpdateVisible() {
    LoadIcons();
    TakeConqueredParty();
    // Show and Hide run only when the wanted state differs from the present one.
    const bool should = ShouldBeVisible();
    if (should && !IsVisible())
        Show();
    else if (!should && IsVisible())
        Hide();
}

void Location::SetMarkerShown(bool on) {
    if (r) r->SetEnabled(on);
    // The collider goes with the picture, so a hidden marker leaves no collider to click on.
    // Renderers are switched on direct children only, not deeper down.
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(on);
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* cr = transform()->GetChild(i)->gameObject()->GetComponent<Renderer>()) cr->SetEnabled(on);
}

void Location::Hide() { SetMarkerShown(false); }

int Location::IconIndex() const {
    if (!IsTown()) return 1;
    // The order of the tests matters: conquest outranks the party, and the cannibal and smugglers'
    // icons come before the sum. Party 4 gives 17, the Danish icon; party 7 would give 20, past
    // the end, and falls through to the merchant icon or 13.
    if (Player::IsTownConquered(area)) return 9;
    if (party == cannibalParty) return 11;
    if (party == smugglersParty) return 5;
    if (party + 13 < 20 && party >= playerParty) return party + 13;
    if (sideQuestsGiverBase == merchantGiver) return 10;
    return 13;
}

void Location::Show() {
    SetMarkerShown(true);
    // Makes sure the icons are there when Show is reached by a way other than OnEnable or
    // UpdateVisible.
    LoadIcons();
    if (r) {
        if (const auto& m = icon[static_cast<size_t>(IconIndex())]) r->SetSharedMaterial(m);
    }
}

std::string Location::GetName() {
    // These fixed names win over the stored one and leave lName untouched.
    switch (area) {
        case 231: return "Los Gigantos";
        case 235: return "Isla del esqueleto";
        case 249: return "Hangman\u2019s Bay";
        case 290: return "Poseidon Island";
        case 450: return "Calypso Island";
        default: break;
    }
    // The generated name is kept in lName, where Click reads it for the title.
    if (!IsTown()) lName = LocationNameGenerator::Get(area);
    return lName;
}

void Location::PrepareDescription() {
    // Starts the text afresh on each call; the parts that follow are appended in order: town or
    // mission details, distance and travel time, then the player's ships there.
    description = SideQuestsManager::GetLocationDescriptionOnMap(area);
    if (IsTown()) {
        const Fleet* fleetInTown = Fleet::GetFleetInTown(area);
        if (!description.empty()) description += "\n\n";
        // Party 1 with size 2 uses the keys tPort_british and tTownSize2.
        const std::string portKey = "tPort_" + PartyName(party);
        if (Trl::Has(portKey))
            description += Trl::Get(portKey) + ", " + Trl::Get("tTownSize" + std::to_string(size)) + "\n\n";
        std::string kind;
        if (party == cannibalParty) {
            kind = Trl::Get("tPortCannibals");
        } else if (party == smugglersParty) {
            kind = Trl::Get("tPortSmugglers");
        } else if (Player::IsTownConquered(area)) {
            kind = Trl::Get("tYourTown");
            // A siege replaces the warning: the towns open to attack are looked through only when
            // no fleet is in this one.
            if (fleetInTown != nullptr) {
                kind += "\n\n" + Trl::Get("tYourTownUnderSiege");
            } else {
                for (int t : FleetManager::GetTownsPossibleToAttackByFleet(true))
                    if (t == area) {
                        kind += "\n\n" + Trl::Get("tOurTownProtectInfo");
                        break;
                    }
            }
        } else {
            const int shipyard = ToInt(eBuilding::Shipyard);
            // A shipyard counts whether it was built in the base or belongs to the town by
            // default, but one hidden by a quest is described as absent.
            const bool hasShipyard = Player::GetBuildingManifestInBase(shipyard, area) != nullptr ||
                                     Building::IsDefaultBuildingInTown(eBuilding::Shipyard, area);
            kind = Trl::Get(hasShipyard && !QuestsManager::IsHiddenBuildingOnMap(area, shipyard)
                                ? "tForeignPortInfoWithShipyard"
                                : "tForeignPortInfoNoShipyard");
            if (!IsSideQuestsBase()) kind += "\n\n" + Trl::Get("tForeignTownInfo2");
        }
        description += kind;
        if (fleetInTown != nullptr) description += "\n\n" + fleetInTown->GetDescription();
        const int expensive = Economy::GetExpensiveCargo(area);
        const int cheap = Economy::GetCheapCargo(area);
        // At most one ware is named, and the expensive one comes first.
        if (expensive != noGood)
            description += "\n\n" + Trl::GetFormat("tExpensiveWareNew", Cargo::GetName(expensive));
        else if (cheap != noGood)
            description += "\n\n" + Trl::GetFormat("tCheapWareNew", Cargo::GetName(cheap));
    } else {
        // The result is dropped; the call is made for its write to lName.
        GetName();
        const std::string smuggler = Mission_Smuggler::GetDescription(area);
        if (!smuggler.empty()) AddBlock(description, smuggler);
        if (Player::IsTreasureInArea(area)) AddBlock(description, Trl::Get("tLocNameTreasureIsland"));
    }

    const int d = Map::GetDistanceInMiles(Player::area, area);
    // At distance 0 no travel lines are added and hoursToLocation keeps its earlier value.
    if (d > 0) {
        AddBlock(description, Trl::Get("tDistance") + ":  " + std::to_string(d) + " " + Trl::Get("tMiles"));
        const int hours = Player::TripHours(d);
        hoursToLocation = hours;
        const int days = hours / 24;
        const int rest = hours % 24;
        // The lead is passed in so that it vanishes together with a rest of 0. Rests of 2 to 4
        // have a key of their own, for languages whose plural differs there.
        auto restPart = [&](const std::string& lead) {
            if (rest >= 5)
                description += lead + std::to_string(rest) + " " + Trl::Get("tHours");
            else if (rest >= 2)
                description += lead + std::to_string(rest) + " " + Trl::Get("tHours24");
            else if (rest == 1)
                description += lead + "1 " + Trl::Get("tHour");
        };
        // 53 hours give 2 days and a rest of 5; 26 hours give 1 day, in the singular since it is
        // below 48, and a rest of 2. Below a day the rest is the whole time and carries the label
        // itself.
        if (hours >= 24) {
            description += "\n" + Trl::Get("tTravelTime") + ":  " + std::to_string(days) + " " +
                           Trl::Get(hours < 48 ? "tday" : "tDays");
            restPart(" ");
        } else {
            restPart("\n" + Trl::Get("tTravelTime") + ":  ");
        }
    }

    const Player::ManifestList ships = Player::GetShipsManifestsInArea(area);
    if (!ships.empty()) {
        description += "\n\n" + Trl::Get("tShips") + ": " + std::to_string(ships.size());
        for (const auto& m : ships) {
            if (!m) continue;
            description += "\n" + ShipData::GetTypeName(m->typeID) + " - " + m->myName;
            // A ship without a captains object counts as having none, and its line ends after the
            // name.
            const int captains = m->captains ? m->captains->GetCount() : 0;
            if (captains == 1)
                description += " " + Trl::Get("tShipNameOneCaptainCount");
            else if (captains > 1)
                description += " " + Trl::GetFormat("tShipNameMultiCaptainCount", std::to_string(captains));
        }
    }
}

void Location::Click() {
    Map::activeLocation = this;
    Map::activeFleet = nullptr;
    Map::ShowDescriptionWindow();
    // Has to run before the texts are passed on below: it fills `description` and may refresh
    // lName.
    PrepareDescription();
    GameObject* sail = FindOnce(buttonStart, "Button_SetSailPivot");
    GameObject* switchTown = FindOnce(buttonSwitchToTown, "Button_SwitchToTown");
    if (GameObject* text = GameObject::Find("LocationDescription"))
        text->SendMessage("PrepareText", description, SendMessageOptions::DontRequireReceiver);
    if (GameObject* name = GameObject::Find("LocationName"))
        if (auto* mesh = name->GetComponent<TextMesh>()) mesh->SetText(lName);

    // A negative area means the player is in no place that could be looked up.
    const Location* here = Player::area >= 0 ? Map::GetLocation(Player::area) : nullptr;
    // Switching needs a town at both ends, two different areas and at least one of the player's
    // ships waiting over there.
    const bool canSwitch = IsTown() && here != nullptr && here->IsTown() && area != Player::area &&
                           !Player::GetShipsManifestsInArea(area).empty();
    if (switchTown != nullptr) switchTown->SetActive(canSwitch);

    // The old destination is cleared even when this place cannot be reached; a new one is set only
    // if it can.
    Fleet::ClearMapDestination();
    const bool canSail = Player::CanSailTo(area, party);
    if (canSail) {
        const Vector3 p = Pos();
        Player::SetDestinationPos(area, Vector3(p.x, p.y, 0));
    }
    if (sail != nullptr) sail->SetActive(canSail);
}

void Location::StartMissionMulti(int mType) {
    const std::string path = "Area/Area_Multiplayer_" + std::to_string(mType);
    // Probed first: a match map that does not exist is no error, it places nothing.
    GameObject* original = Templates::Find(path);
    if (!original) return;
    // Towns share one match map per type, turned by 30 degrees per area number: area 5 stands at
    // 150 degrees, and area 13 at 390, the same as area 1. Other places are not turned.
    const Quaternion turn = IsTown() ? Quaternion::Euler(0, float(area) * 30.0f, 0) : Quaternion::identity;
    Object::Instantiate(*original, Vector3::zero, turn);
}

void Location::ResetForTests() {
    buttonStart = nullptr;
    buttonSwitchToTown = nullptr;
    icon = {};
    // Goes with the emptied icons: with the flag still set, LoadIcons would return at once and the
    // slots would stay empty.
    iconsLoaded = false;
}

void Location::Describe(TypeBuilder<Location>& type) {
    type.Field("lName", &Location::lName)
        .Field("type", &Location::type)
        .Field("party", &Location::party)
        .Field("size", &Location::size)
        .Field("area", &Location::area)
        .Field("premiumMap", &Location::premiumMap)
        .Field("treasureIsland", &Location::treasureIsland)
        .Field("storm", &Location::storm)
        .Field("sideQuestsGiverBase", &Location::sideQuestsGiverBase)
        .Field("hiddenByQuests", &Location::hiddenByQuests)
        .Field("originalParty", &Location::originalParty)
        .Message("Click", &Location::Click);
}
REGISTER_COMPONENT(Location, Component)

REGISTER_TEST_RESET(Location)
