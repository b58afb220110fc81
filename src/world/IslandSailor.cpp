/*
 * Moves the sailor over the grid of TreasureIsland with two positions: `posM` is his cell in map
 * units, the transform is where he is drawn. UpdateDir takes a direction and lays the arrows; Move
 * turns that direction into a whole number of cells, sets `posM` to the goal at once and starts
 * Walk, a coroutine that brings the transform after it. The `move` flag is up for the length of a
 * walk and turns away new walks, direction changes and digging.
 */
#include "world/IslandSailor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "world/TreasureIsland.h"

namespace {
constexpr float arrowLift = 0.5f;
constexpr float turnRate = 360;
// Compared with a squared length, so directions less than 1e-5 apart count as the same.
constexpr float sameDirSqr = 1e-10f;
}  // namespace

void IslandSailor::Describe(TypeBuilder<IslandSailor>& type) {
    type.Field("arrowTemplate", &IslandSailor::arrowTemplate)
        .Field("character", &IslandSailor::character)
        .Message("Move", &IslandSailor::MoveMessage)
        .Message("Dig", &IslandSailor::Dig)
        .Message("Restart", &IslandSailor::Restart)
        .Message("UpdateDir", &IslandSailor::UpdateDir);
}
REGISTER_COMPONENT(IslandSailor, Component)

void IslandSailor::Start() { StartCoroutine(StartRoutine()); }

Routine IslandSailor::StartRoutine() {
    arrows.clear();
    if (GameObject* a = arrowTemplate.get()) {
        a->SetActive(false);
        a->transform()->SetParent(nullptr, true);
        // The template itself serves as the first arrow, so 15 copies make up the 16.
        arrows.emplace_back(a);
        for (int i = 1; i < arrowCount; ++i)
            arrows.emplace_back(Object::Instantiate(*a, Vector3::zero, a->transform()->rotation()));
    }
    co_await NextFrame{};
    posM = TreasureIsland::start;
    transform()->SetPosition(TreasureIsland::Map2World(posM));
    // Differs from the initial `dir` of (0, 0, 1), so the call is not dropped as unchanged and
    // lays the first arrows.
    UpdateDir(Vector3{1, 0, 0});
    SetGroundHeight();
}

void IslandSailor::SetGroundHeight() {
    Vector3 p = transform()->position();
    p.y = TreasureIsland::GetH(Vector3{p.x, 0, p.z});
    transform()->SetPosition(p);
}

void IslandSailor::Face(const Vector3& d) {
    // A zero vector gives no direction to look along; the rotation then stays.
    if (d.sqrMagnitude() > 0) transform()->SetRotation(Quaternion::LookRotation(d));
}

void IslandSailor::HideArrows() {
    for (const auto& a : arrows)
        if (a) a->SetActive(false);
}

void IslandSailor::UpdateArrows() {
    HideArrows();
    const Vector3 c = TreasureIsland::World2Map(transform()->position());
    // The position is rounded to a whole cell before the grid is asked, so 3.98 counts as 4.
    const Vector3 cell{std::round(c.x), 0, std::round(c.z)};
    const int k = TreasureIsland::MoveTime(cell, dir);
    const Vector3 me = transform()->position();
    // With k = 3 arrows stand one, two and three cells ahead, each at its own ground height; a
    // longer way shows no more than arrowCount of them.
    for (int i = 1; i <= std::min(k, arrowCount) && i <= static_cast<int>(arrows.size()); ++i) {
        GameObject* a = arrows[static_cast<size_t>(i - 1)].get();
        if (!a) continue;
        Vector3 at = me + dir * (static_cast<float>(i) * TreasureIsland::scale);
        at.y = TreasureIsland::GetH(Vector3{at.x, 0, at.z}) + arrowLift;
        a->transform()->SetPosition(at);
        a->SetActive(true);
    }
}

void IslandSailor::UpdateDir(const Vector3& direction) {
    if (move || (direction - dir).sqrMagnitude() < sameDirSqr) return;
    dir = direction;
    UpdateArrows();
}

void IslandSailor::Move(const Vector3&) {
    if (move) return;
    HideArrows();
    dir.y = 0;
    const int k = TreasureIsland::MoveTime(posM, dir);
    if (k <= 0) return;
    move = true;
    // The goal is booked before the walk begins: 3 cells along (1, 0, 0) from (2, 0, 5) give (5,
    // 0, 5).
    posM = posM + dir * static_cast<float>(k);
    Face(dir);
    if (character) character->SendMessage("Walk", {}, SendMessageOptions::DontRequireReceiver);
    StartCoroutine(Walk(k));
}

Routine IslandSailor::Walk(int k) {
    // Counts the cells still to go; 3 cells at 1.3 per second take about 2.3 seconds.
    float t = static_cast<float>(k);
    while (t > 0) {
        co_await NextFrame{};
        const float dt = Time::deltaTime();
        transform()->SetPosition(transform()->position() + dir * (dt * TreasureIsland::scale * walkSpeed));
        t -= dt * walkSpeed;
        SetGroundHeight();
    }
    // The last frame can carry him past the goal, so he is put exactly on the cell.
    transform()->SetPosition(TreasureIsland::Map2World(posM));
    Face(dir);
    SetGroundHeight();
    if (character) character->SendMessage("Stop", {}, SendMessageOptions::DontRequireReceiver);
    // Cleared last, so that no new walk starts before position and facing are settled.
    move = false;
}

void IslandSailor::Dig() {
    HideArrows();
    if (move) return;
    if (TreasureIsland* island = TreasureIsland::instance.get()) StartCoroutine(island->Dig(posM));
}

void IslandSailor::Restart() {
    HideArrows();
    posM = TreasureIsland::start;
    transform()->SetPosition(TreasureIsland::Map2World(posM));
    SetGroundHeight();
    // The direction is kept; only the arrows are laid anew from the landing cell.
    UpdateArrows();
}

void IslandSailor::Update() {
    // Turns slowly toward the walking direction.
    const float turn = Vector3::Dot(transform()->right(), dir) * Time::deltaTime() * turnRate;
    // For a unit `dir` the dot product is the sine of the angle between facing and direction: 90
    // degrees off turns at 360 degrees per second, 30 degrees off at 180, so the turn eases out.
    if (turn != 0) transform()->Rotate(Vector3::up, turn, Space::World);
}
