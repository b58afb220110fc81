// The world map's screen while it is open: the labels, effects and good icons made at each
// opening and removed at closing, the date line, the player's ship on the chart, the
// immunity of every ship and the normal game speed for as long as the map shows, and the
// centring of the chart on a place asked for by quests, side quests and screens.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include <string>

#include "frame/Trl.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "ships/Ship.h"
#include "state/Cargo.h"
#include "state/Economy.h"
#include "state/GameDate.h"
#include "state/Player.h"
#include "state/TimeManager.h"
#include "state/eCargo.h"
#include "state/eParticleSelection.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_click_CallFunction.h"
#include "world/Building.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

// Chart units: the label's size, its place below the marker, the plate's margins and the
// good icon's place above it, all times the label scale s.
constexpr float labelScale = 0.6f;
constexpr float labelBelow = 0.26f;
constexpr float inFront = 0.5f;
constexpr float markerDepth = -0.2f;
constexpr float plateMarginX = 0.2f, plateMarginY = 0.1f, plateMarginZ = 0.1f;
constexpr float plateRaise = 0.05f;
constexpr float iconAbove = 0.41f;
// Label colours: the player's area, every other place.
const Color hereColour{1, 1, 1, 1};
const Color placeColour{214.0f / 255, 199.0f / 255, 176.0f / 255, 1};
// Tints of a town's dear and cheap good.
const Color dearTint{1, 0.6f, 0.6f, 1};
const Color cheapTint{0.6f, 1, 0.6f, 1};

// The space kept between two labels' plates when the opening spreads them, times s, and
// how many steps of its own size a label may move away from its marker.
constexpr float labelGap = 0.06f;
constexpr int spreadSteps = 12;

void AddLine(std::string& s, const std::string& line) { s += "\n" + line; }

// A label's extent on the chart (world x and y): its plate and its good icon.
struct ChartRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const ChartRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    ChartRect Moved(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

// The union of the label's quads (its children with a renderer: the plate and the icon);
// none when it has none.
std::optional<ChartRect> LabelRect(const GameObject& label) {
    std::optional<ChartRect> r;
    const Transform* t = label.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const Transform* c = t->GetChild(i);
        if (c->gameObject()->GetComponent<Renderer>() == nullptr) continue;
        const Vector3 p = c->position(), h = c->lossyScale() * 0.5f;
        const ChartRect q{p.x - std::fabs(h.x), p.y - std::fabs(h.y), p.x + std::fabs(h.x), p.y + std::fabs(h.y)};
        r = r ? ChartRect{std::min(r->x0, q.x0), std::min(r->y0, q.y0), std::max(r->x1, q.x1), std::max(r->y1, q.y1)} : q;
    }
    return r;
}

// What a label must not cover: a label placed before it, or a marker on the chart (a
// place's, a fleet's, the player's ship) other than its own place's.
struct Taken {
    ChartRect rect;
    const GameObject* marker = nullptr;
};

// The quad or disc of a marker shown on the chart (half a unit of its own scale around it).
std::optional<Taken> MarkerRect(const GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) return std::nullopt;
    const Renderer* r = go->GetComponent<Renderer>();
    if (r == nullptr || !r->enabled()) return std::nullopt;
    const Vector3 p = go->transform()->position(), h = go->transform()->lossyScale() * 0.5f;
    return Taken{{p.x - std::fabs(h.x), p.y - std::fabs(h.y), p.x + std::fabs(h.x), p.y + std::fabs(h.y)}, go};
}

// The smallest move, in steps of the label's own size (down first, then up, then aside),
// that keeps it clear of everything taken; no move when none is free.
Vector3 FreeMove(const ChartRect& r, const GameObject* ownMarker, float gap, const std::vector<Taken>& taken) {
    const auto clear = [&](float dx, float dy) {
        const ChartRect m = r.Moved(dx, dy);
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Taken& o) { return o.marker != ownMarker && m.Overlaps(o.rect); });
    };
    if (clear(0, 0)) return Vector3::zero;
    const float w = r.x1 - r.x0 + gap, h = r.y1 - r.y0 + gap;
    for (int k = 1; k <= spreadSteps; ++k) {
        const float dy = h * static_cast<float>(k), dx = w * 0.5f * static_cast<float>(k);
        for (const Vector3 d : {Vector3(0, -dy, 0), Vector3(0, dy, 0), Vector3(dx, 0, 0), Vector3(-dx, 0, 0),
                                Vector3(dx, -dy, 0), Vector3(-dx, -dy, 0), Vector3(dx, dy, 0), Vector3(-dx, dy, 0)})
            if (clear(d.x, d.y)) return d;
    }
    return Vector3::zero;
}

}  // namespace

// Labels of places close together would cover each other and the markers around them: in
// registry order each label (with its plate and icon) keeps its place below its marker
// when that is free, else moves to the nearest free place around it.
void Map::SpreadLabels(float s) {
    std::vector<Taken> taken;
    const auto takeMarker = [&taken](const GameObject* go) {
        if (std::optional<Taken> t = MarkerRect(go)) taken.push_back(*t);
    };
    if (locations)
        for (const Ref<Location>& l : *locations)
            if (l) takeMarker(l->gameObject());
    if (Fleet::fleets)
        for (const Ref<Fleet>& f : *Fleet::fleets)
            if (f) takeMarker(f->gameObject());
    takeMarker(myShipIcon.get());
    for (const Ref<GameObject>& label : texts) {
        if (!label) continue;
        const std::optional<ChartRect> r = LabelRect(*label);
        if (!r) continue;
        const GameObject* own = label->transform()->parent() ? label->transform()->parent()->gameObject() : nullptr;
        const Vector3 move = FreeMove(*r, own, labelGap * s, taken);
        if (move != Vector3::zero) label->transform()->SetPosition(label->transform()->position() + move);
        taken.push_back({r->Moved(move.x, move.y), nullptr});
    }
}


void Map::OnEnable() {
    instance = this;
    // Switched on by InitLocations from outside only to build the registry.
    if (building_) return;
    UpdateMultiplayerButtons();
    Ship::SetAllShipsImmune(1);
    InitLocations();
    WriteDateLine();
    PlaceShipIcon();

    const size_t count = locations ? locations->size() : 0;
    texts.assign(count, nullptr);
    particles.assign(count * 2, nullptr);
    SetTemplatesActive(true);
    const float s = labelScale * GetScrollScale();
    for (size_t i = 0; i < count; ++i)
        if (Location* loc = (*locations)[i].get()) LabelLocation(i, *loc, s);
    SetTemplatesActive(false);
    const size_t labelled = static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t; }));
    if (ShipsListShown()) FillShipsList();
    Fleet::Show();
    SpreadLabels(s);
    int fleetsShown = 0;
    if (Fleet::fleets)
        for (const auto& f : *Fleet::fleets) fleetsShown += f && f->gameObject()->activeSelf() ? 1 : 0;
    Log::Info("Map: open in area " + std::to_string(Player::area) + " on day " + std::to_string(Player::day) + ", " +
              std::to_string(labelled) + " places and " + std::to_string(fleetsShown) + " fleets shown");

    timeScaleBeforeMap = Time::timeScale();
    if (TimeManager* tm = TimeManager::Instance()) tm->ChangeTimeScale(1.0f);
}

void Map::OnDisable() {
    if (building_) return;
    Fleet::Hide();
    DropLabels();
    Ship::SetAllShipsImmune(0);
    if (timeScaleBeforeMap < 0) return;
    if (TimeManager* tm = TimeManager::Instance()) tm->ChangeTimeScale(timeScaleBeforeMap);
}

void Map::OnDestroy() {
    texts.clear();
    particles.clear();
    if (instance.get() == this) instance = nullptr;
    // The registry goes with the scene unless its locations were moved aside for the match
    // lobby's shop.
    if (!groupLocationsForMultiShop) locations.reset();
    // A request kept after the new level survives exactly one scene load.
    if (centerOnLocationAfterOpen && !centerOnLocationKeepAfterNewLevel) {
        centerOnLocationAfterOpen = nullptr;
        centerOnSideQuestsGiverBaseAfterOpen = 0;
        centerOnLocationKeepUntilNewLevel = false;
    }
}

void Map::Start() {
    if (scroll) defaultScrollScale = scroll->transform()->localScale();
    if (centerOnLocationAfterOpen && centerOnLocationKeepAfterNewLevel) centerOnLocationKeepAfterNewLevel = false;
}

void Map::UpdateMultiplayerButtons() {
    if (!buttonMultiplayerDescription || !buttonMultiplayerEnter || !buttonMultiplayerDescription->activeSelf() ||
        !buttonMultiplayerEnter->activeSelf())
        return;
    const bool describe = Trl::Has("tMultiplayerStartInfo") || !CloudSave_UserSession::IsLoggedIn();
    buttonMultiplayerDescription->SetActive(describe);
    buttonMultiplayerEnter->SetActive(!describe);
}

void Map::WriteDateLine() {
    if (!text) return;
    const int month = std::clamp(GameDate::month, 1, 12);
    text->SetText(std::to_string(GameDate::day) + " " + monthText[static_cast<size_t>(month - 1)] + " " +
                  std::to_string(GameDate::year) + "\n" + std::to_string(Player::hour) + ":00");
}

void Map::PlaceShipIcon() {
    // Without the icon the centring still runs, on a pending place or the screen itself.
    scrollInitLate = true;
    scrollInitPos = transform()->position();
    if (!myShipIcon) return;
    myShipIcon->transform()->SetLocalPosition(Player::mapPos);
    myShipIcon->SetActive(true);
    scrollInitPos = myShipIcon->transform()->position();
}

void Map::SetTemplatesActive(bool on) {
    for (const Ref<GameObject>* t : {&textLocation, &textLocationBkg, &cargoIcon})
        if (*t) (*t)->SetActive(on);
    for (const auto& e : effectTemplates)
        if (e) e->SetActive(on);
}

GameObject* Map::PlaceEffect(int effect, GameObject& marker) {
    if (effectTemplates.empty()) return nullptr;
    const size_t e = static_cast<size_t>(std::clamp(effect, 0, static_cast<int>(effectTemplates.size()) - 1));
    if (!effectTemplates[e]) return nullptr;
    const Vector3 at = marker.transform()->position() + Vector3(0, 0, inFront);
    return Object::Instantiate(*effectTemplates[e], at, Quaternion::identity, marker.transform());
}

void Map::LabelLocation(size_t slot, Location& loc, float s) {
    GameObject* marker = loc.gameObject();
    const Vector3 lp = marker->transform()->localPosition();
    marker->transform()->SetLocalPosition(Vector3(lp.x, lp.y, markerDepth));
    loc.UpdateVisible();
    if (!loc.IsVisible()) return;

    if (loc.area != Player::area) {
        const int e = Player::ShowLocationParticles(loc.area);
        if (e != noParticleSelection) particles[slot * 2] = PlaceEffect(e, *marker);
    }
    const std::string label = LabelText(loc, slot);
    if (!textLocation) return;
    const Vector3 at = marker->transform()->position() + Vector3(0, -labelBelow * s, -inFront * s);
    GameObject* copy = Object::Instantiate(*textLocation, at, Quaternion::identity, marker->transform());
    copy->transform()->SetLocalScale(Vector3(s, s, s));
    texts[slot] = copy;
    auto* mesh = copy->GetComponent<TextMesh>();
    if (mesh != nullptr) {
        mesh->SetText(label);
        mesh->SetColor(loc.area == Player::area ? hereColour : placeColour);
    }
    if (textLocationBkg && mesh != nullptr) {
        // Sized and placed in the chart's world units (the markers are scaled), then put
        // under the label keeping that size.
        const Vector3 half = mesh->bounds().extents;
        const Vector3 size(2 * half.x + plateMarginX * s, 2 * half.y + plateMarginY * s, 2 * half.z + plateMarginZ * s);
        const Vector3 at = copy->transform()->position() + Vector3(0, plateRaise * s - size.y * 0.5f, inFront);
        GameObject* plate = Object::Instantiate(*textLocationBkg, at, Quaternion::identity, nullptr);
        plate->transform()->SetLocalScale(size);
        plate->transform()->SetParent(copy->transform(), true);
        MakeLabelSelect(*copy, *marker, *plate->transform());
    }
    if (loc.IsTown()) AddGoodIcon(loc, *copy, s);
}

void Map::MakeLabelSelect(GameObject& label, GameObject& marker, const Transform& plate) {
    if (auto* click = label.GetComponent<MUI_click_CallFunction>()) click->SetObjectToCall(&marker);
    auto* box = label.GetComponent<BoxCollider>();
    if (box == nullptr) return;
    // The click box covers the plate, in the label's own space.
    const Vector3 size = plate.localScale();
    box->SetCenter(Vector3(plate.localPosition().x, plate.localPosition().y, 0));
    box->SetSize(Vector3(std::fabs(size.x), std::fabs(size.y), 0.1f));
}

std::string Map::LabelText(Location& loc, size_t slot) {
    std::string label = loc.GetName();
    if (loc.area == Mission_Smuggler::area) AddLine(label, Trl::Get("tSmuggler"));
    if (loc.IsTown() && loc.size >= 2 && loc.size <= 4) AddLine(label, std::string(static_cast<size_t>(loc.size), '*'));
    if (loc.IsTown() && Player::IsTownConquered(loc.area) && Fleet::GetFleetInTown(loc.area) != nullptr) {
        AddLine(label, Trl::Get("tSiege"));
        particles[slot * 2 + 1] = PlaceEffect(ToInt(eParticleSelection::baseUnderSiege), *loc.gameObject());
    }
    if (loc.IsTown()) {
        auto shows = [&loc](eBuilding b) {
            const int kind = ToInt(b);
            return (Player::GetBuildingManifestInBase(kind, loc.area) != nullptr ||
                    Building::IsDefaultBuildingInTown(b, loc.area)) &&
                   !QuestsManager::IsHiddenBuildingOnMap(loc.area, kind);
        };
        const bool fort = shows(eBuilding::Fort);
        const bool shipyard = shows(eBuilding::Shipyard);
        if (fort && shipyard)
            AddLine(label, Trl::Get("tFort") + ", " + Trl::Get("tShipyard"));
        else if (fort || shipyard)
            AddLine(label, Trl::Get(fort ? "tFort" : "tShipyard"));
    }
    const int ships = Player::GetNumberOfShipsInArea(loc.area);
    if (ships > 0) AddLine(label, Trl::Get("tShips") + ": " + std::to_string(ships));
    return label;
}

void Map::AddGoodIcon(const Location& loc, GameObject& label, float s) {
    if (!cargoIcon) return;
    int good = Economy::GetExpensiveCargo(loc.area);
    Color tint = dearTint;
    if (good == noGood) {
        good = Economy::GetCheapCargo(loc.area);
        tint = cheapTint;
    }
    if (good == noGood) return;
    const std::shared_ptr<Material> source = Cargo::GetIcon(good);
    const Vector3 at = loc.transform()->position() + Vector3(0, iconAbove * s, 0);
    GameObject* icon = Object::Instantiate(*cargoIcon, at, Quaternion::identity, label.transform());
    const Vector3 base = cargoIcon->transform()->localScale();
    icon->transform()->SetParent(nullptr, true);
    icon->transform()->SetLocalScale(base * s);
    icon->transform()->SetParent(label.transform(), true);
    auto* r = icon->GetComponent<Renderer>();
    if (r == nullptr) return;
    if (auto m = r->material()) {
        if (source) {
            m->SetMainTexture(source->mainTexture());
            m->SetTextureOffset("_MainTex", source->GetTextureOffset("_MainTex"));
            m->SetTextureScale("_MainTex", source->GetTextureScale("_MainTex"));
        }
        m->SetColor("_Color", tint);
    }
}

void Map::DropLabels() {
    for (auto* list : {&particles, &texts})
        for (const auto& go : *list)
            if (go) Object::Destroy(go.get());
    particles.clear();
    texts.clear();
}

float Map::GetScrollScale() {
    if (!instance || !instance->scroll) return 1;
    return instance->scroll->transform()->localScale().x;
}

// ---- Centring ------------------------------------------------------------------------------

void Map::CenterOnLocationAfterOpen(Location* l, bool keepUntilNewLevel, bool keepAfterNewLevel) {
    if (centerOnLocationAfterOpen && centerOnLocationKeepUntilNewLevel && !keepUntilNewLevel) return;
    centerOnLocationAfterOpen = l;
    centerOnSideQuestsGiverBaseAfterOpen = 0;
    centerOnLocationKeepUntilNewLevel = keepUntilNewLevel;
    centerOnLocationKeepAfterNewLevel = keepAfterNewLevel;
}

void Map::CenterOnSideQuestsGiverBaseLocationAfterOpen(int giver, bool keepUntilNewLevel, bool keepAfterNewLevel) {
    centerOnSideQuestsGiverBaseAfterOpen = giver;
    centerOnLocationAfterOpen = nullptr;
    centerOnLocationKeepUntilNewLevel = keepUntilNewLevel;
    centerOnLocationKeepAfterNewLevel = keepAfterNewLevel;
}

void Map::LateUpdate() {
    if (!scrollInitLate) return;
    scrollInitLate = false;
    if (centerOnSideQuestsGiverBaseAfterOpen != 0) {
        centerOnLocationAfterOpen = GetSideQuestsGiverBaseLocation(centerOnSideQuestsGiverBaseAfterOpen);
        centerOnSideQuestsGiverBaseAfterOpen = 0;
    }
    Location* target = centerOnLocationAfterOpen.get();
    if (!centerOnLocationKeepUntilNewLevel) {
        centerOnLocationAfterOpen = nullptr;
        centerOnSideQuestsGiverBaseAfterOpen = 0;
        centerOnLocationKeepUntilNewLevel = false;
        centerOnLocationKeepAfterNewLevel = false;
    }
    if (target == nullptr && !SideQuestsManager::IsPlayerNowInCurrentMission()) {
        const int questArea = QuestsManager::GetLocationForCenterOnMap();
        if (questArea >= 0 && questArea != Player::area) target = GetLocation(questArea);
    }
    if (target != nullptr) {
        scrollInitPos = target->transform()->position();
        if (scroll) ScrollToWorld(scrollInitPos, scroll->transform()->position());
    } else if (scroll) {
        ScrollToWorld(scrollInitPos, transform()->position());
    }
}

void Map::ScrollToWorld(const Vector3& worldPos, const Vector3& from) {
    if (scroll) scroll->ScrollTo(worldPos.x - from.x, worldPos.y - from.y);
}

void Map::CenterOnLocation(Location* l, bool waitYield) { StartCoroutine(CenterRoutine(l, waitYield)); }

Routine Map::CenterRoutine(Ref<Location> l, bool waitYield) {
    if (waitYield) {
        co_await NextFrame{};
        co_await NextFrame{};
    }
    if (l && scroll) ScrollToWorld(l->transform()->position(), scroll->transform()->position());
}

void Map::UpdateDescription() {
    if (activeLocation)
        activeLocation->Click();
    else if (activeFleet)
        activeFleet->Click();
}
