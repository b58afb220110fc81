/*
 * Puts a visible crew on one ship: a helmsman, gunners behind its cannons and the sailors already
 * on deck. StartUp gathers gunners and sailors under one root, merges their meshes and only then
 * sets ready, before which Update does nothing. From then on UpdateCrew switches figures on or off
 * with the crew's condition, and UpdateVisibility hides the whole root. The lists of cannons and
 * sailors are kept once filled, so their entries are checked for null and for belonging to this
 * ship.
 */
#include "looks/CrewManager.h"

#include <cmath>
#include <string>

#include "looks/MergeMesh.h"
#include "looks/Sailor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "looks/LooksRandom.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "ships/Cannon.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {
constexpr const char* templatePath = "Sailors/prefabs/pSailor_HI_";
constexpr const char* materialPath = "Sailors/SailorMat_";
constexpr const char* colorName = "_Color";
// The templates: sitting gunners (1, 2), the helmsman (3), a standing gunner (4).
constexpr int helmsmanTemplate = 3;
constexpr int standingTemplate = 4;
// One gunner in this many stands (when the ship lets its gunners stand).
constexpr int standingOdds = 8;
// Degrees a gunner turns per yaw step, and where the cross-ship test starts.
constexpr float gunnerTurn = 10;
constexpr float acrossShip = 0.77f;
// Graphics quality below which no crew shows, and below which only the active ship's does.
constexpr float noCrewQuality = 0.1f;
constexpr float otherShipsQuality = 0.8f;
// Seconds between crew updates (plus a phase from the position).
constexpr float updatePeriod = 1;
constexpr float phasePeriod = 0.7f;
}  // namespace

void CrewManager::Describe(TypeBuilder<CrewManager>& type) { type.Field("standingCrew", &CrewManager::standingCrew); }
REGISTER_COMPONENT(CrewManager, Component)
REGISTER_TEST_RESET(CrewManager)

void CrewManager::Reset() {
    cannons.clear();
    aSailors.clear();
}

void CrewManager::ResetForTests() {
    Reset();
    templates = {};
    sailorMat = {};
    loaded = false;
    sailorAngle = 0;
}

int CrewManager::ShownCount(float crewCondition, int figures) {
    // Cut down, not rounded: 0.75 of 10 figures shows 7, and a crew in poor condition may show
    // nobody.
    return static_cast<int>(crewCondition * static_cast<float>(figures));
}

void CrewManager::Dress(GameObject& figure, int material) {
    const std::shared_ptr<Material>& m = sailorMat[static_cast<size_t>(material) % sailorMat.size()];
    if (!m) return;
    // The crew's clothes are the material's colour written into the figure's vertices, and
    // every figure draws with the first material (white), so that the whole crew of a ship,
    // and the crews of all ships, share one draw.
    const Color colour = m->GetColor(colorName);
    const std::shared_ptr<Material>& drawn = sailorMat[0] ? sailorMat[0] : m;
    for (MeshFilter* f : figure.GetComponentsInChildren<MeshFilter>(true)) {
        if (!f->sharedMesh()) continue;
        // The mesh is copied first, since colouring a shared mesh in place would recolour every
        // figure that uses it.
        auto dressed = std::make_shared<Mesh>(*f->sharedMesh());
        dressed->SetColors(std::vector<Color>(dressed->vertices().size(), colour));
        f->SetSharedMesh(dressed);
    }
    for (Renderer* r : figure.GetComponentsInChildren<Renderer>(true)) r->SetSharedMaterial(drawn);
}

void CrewManager::DressRandomly(GameObject& figure) { Dress(figure, LooksRandom::Range(0, 7)); }

void CrewManager::Awake() { time = Time::time() + 2; }

void CrewManager::Start() { StartCoroutine(StartUp()); }

void CrewManager::LoadShared() {
    if (loaded) return;
    // Set before loading, so a missing template or material is not asked for again; it stays null
    // and is skipped where it is used.
    loaded = true;
    for (size_t i = 0; i < templates.size(); ++i) templates[i] = Templates::Get(templatePath + std::to_string(i + 1));
    for (size_t i = 0; i < sailorMat.size(); ++i) sailorMat[i] = Materials::Load(materialPath + std::to_string(i + 1));
}

Routine CrewManager::StartUp() {
    ship = GetComponentInParent<Ship>();
    if (!ship) {
        Destroy(this);
        co_return;
    }
    for (int i = 0; i < 3; ++i) co_await NextFrame{};
    // The ship may have been destroyed during the three frames.
    if (!ship) co_return;
    LoadShared();
    if (cannons.empty())
        for (Cannon* c : GameObject::FindObjectsOfType<Cannon>()) cannons.emplace_back(c->gameObject());
    if (aSailors.empty())
        for (Sailor* s : Sailor::Active()) aSailors.emplace_back(s->gameObject());

    Transform* t = transform();
    if (GameObject* original = templates[helmsmanTemplate - 1]) {
        GameObject* h = Instantiate(*original, t->position() - t->forward() * 0.5f, t->rotation());
        // The helmsman does not go under the crew root, so hiding the root leaves him alone and
        // Update shows or hides him itself.
        h->transform()->SetParent(t->parent(), true);
        DressRandomly(*h);
        helmsman = h;
    }
    GameObject* r = GameObject::Create("CrewRoot");
    r->transform()->SetParent(t, false);
    r->transform()->SetLocalPosition(Vector3{});
    // The colours of the clothes live in the vertices, so the merged mesh has to carry them.
    r->AddComponent<MergeMesh>()->vertexColors = true;
    root = r;

    PlaceGunners();
    for (const Ref<GameObject>& s : aSailors) {
        if (!s) continue;
        Sailor* sailor = s->GetComponent<Sailor>();
        if (!sailor || sailor->ship.get() != ship.get()) continue;
        DressRandomly(*s);
        s->transform()->SetParent(root->transform(), true);
        sailors.push_back(s);
    }
    const int n = static_cast<int>(sailors.size());
    // UpdateCrew shows the first figures of the list, so the list is mixed; otherwise a shrinking
    // crew would lose the deck sailors, added last, before any gunner.
    for (int i = 0; i < n; ++i) {
        const int a = LooksRandom::Range(0, n), b = LooksRandom::Range(0, n);
        if (a != b) std::swap(sailors[size_t(a)], sailors[size_t(b)]);
    }
    if (auto* merger = root->GetComponent<MergeMesh>()) merger->MergeMeshNow();
    // No crew has this number, so the call below does its work even for a crew of 0.
    crew = -1;
    UpdateCrew();
    UpdateVisibility();  // far ships do not show their crew even before the first timed update
    ready = true;
}

void CrewManager::PlaceGunners() {
    int a = LooksRandom::Range(0, 7);
    const Vector3 shipRight = ship->transform()->right();
    for (const Ref<GameObject>& c : cannons) {
        if (!c) continue;
        Cannon* cannon = c->GetComponent<Cannon>();
        if (!cannon || cannon->inWall) continue;
        Transform* parent = c->transform()->parent();
        CannonBattery* battery = parent ? parent->gameObject()->GetComponent<CannonBattery>() : nullptr;
        if (!battery || battery->ship.get() != ship.get()) continue;
        int kind = LooksRandom::Range(1, 3);
        // The draw is made even when standingCrew is off, so the flag does not shift the random
        // numbers that follow.
        if (LooksRandom::Range(0, standingOdds) == 0 && standingCrew) kind = standingTemplate;
        GameObject* original = templates[size_t(kind - 1)];
        if (!original) continue;
        Transform* ct = c->transform();
        const Vector3 at = ct->position() - ct->forward() * (ct->localScale().z * 0.6f);
        GameObject* g = Instantiate(*original, at, ct->rotation());
        int e = 0;
        // Draws -1, 0 or 1 until it differs from the previous gunner's value, so two gunners
        // placed in a row are not turned alike from their cannons; the turn is -10, 0 or 10
        // degrees.
        do e = LooksRandom::Range(-1, 2);
        while (e == sailorAngle);
        sailorAngle = e;
        Transform* gt = g->transform();
        gt->Rotate(Vector3{0, 1, 0}, gunnerTurn * static_cast<float>(e), Space::World);
        // A gunner facing within about 40 degrees of the ship's side axis, to either side, is
        // shifted along with his turn: for e = 1 half a unit to the cannon's left and half a unit
        // forward, for e = 0 not at all.
        if (std::abs(Vector3::Dot(gt->forward(), shipRight)) > acrossShip)
            gt->SetPosition(gt->position() - ct->right() * (0.5f * static_cast<float>(e)) +
                            ct->forward() * (0.5f * static_cast<float>(std::abs(e))));
        gt->SetParent(root->transform(), true);
        // A step of 1 to 3 in a ring of 7 cannot land on the same material, so gunners placed in a
        // row differ: 5 + 3 gives 1.
        a = (a + LooksRandom::Range(1, 4)) % 7;
        Dress(*g, a);
        sailors.emplace_back(g);
    }
}

void CrewManager::UpdateCrew() {
    if (!ship || !ship->manifest) return;
    const int now = ship->manifest->GetCrew();
    // An unchanged crew number ends the call, so the figures and the merged mesh are touched only
    // after the crew has grown or shrunk.
    if (now == crew) return;
    crew = now;
    const int count = ShownCount(ship->CrewCondition(), static_cast<int>(sailors.size()));
    bool changed = false;
    for (size_t i = 0; i < sailors.size(); ++i) {
        if (!sailors[i]) continue;
        const bool show = static_cast<int>(i) < count;
        if (sailors[i]->activeSelf() == show) continue;
        sailors[i]->SetActive(show);
        changed = true;
    }
    if (changed && root)
        if (auto* merger = root->GetComponent<MergeMesh>()) merger->MergeMeshNow();
}

void CrewManager::UpdateVisibility() {
    if (!root || !ship) return;
    const float quality = MUI_data::GetFloat(eSlider::graphicsQuality);
    const bool active = ship.get() == ShipControl::GetShip();
    // Distance and very low quality hide any crew. From 0.1 up to 0.8 the crews of other ships
    // show only through the spyglass, while the active ship keeps its own.
    const bool hide = CameraMovement::LOD2(transform()->position()) || quality < noCrewQuality ||
                      (!CameraMovement::spyglass && quality < otherShipsQuality && !active);
    root->SetActive(!hide);
}

void CrewManager::Update() {
    if (!ready || !ship) return;
    // Done every frame, ahead of the timer, so that switching to first person hides the active
    // ship's helmsman at once.
    if (helmsman) {
        // Like the deck crew, the helmsman is left out beyond the crew's detail distance.
        const bool show = (ship.get() == ShipControl::GetShip()
                               ? !CameraMovement::firstPerson
                               : ship->manifest && ship->manifest->GetCrew() > 0) &&
                          !CameraMovement::LOD2(helmsman->transform()->position());
        if (helmsman->activeSelf() != show) helmsman->SetActive(show);
    }
    // The spyglass decides whether other crews show, so a change of it does not wait for the
    // timer.
    if (Time::time() < time && !CameraMovement::IsSpyglassChanged()) return;
    // The remainder of the position gives ships different periods, so their updates drift apart: x
    // = 10 adds 0.2 and makes 1.2 s, x = -10 makes 0.8 s.
    time = Time::time() + updatePeriod + std::fmod(transform()->position().x, phasePeriod);
    UpdateCrew();
    UpdateVisibility();
}
