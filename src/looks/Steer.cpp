/*
 * Copies the ship's rudder value, negated, into the object's local yaw each frame, and two frames
 * after start takes over the hull's shared material. With no Ship among its parents the component
 * removes itself.
 */
#include "looks/Steer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"

REGISTER_COMPONENT(Steer, Component)

void Steer::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) {
        Destroy(this);
        return;
    }
    StartCoroutine(TakeHullMaterial());
}

Routine Steer::TakeHullMaterial() {
    co_await NextFrame{};
    co_await NextFrame{};
    // Frames have passed since Start, so the ship is tested again.
    if (!ship || !ship->hullForDestruction) co_return;
    if (auto* r = GetComponent<Renderer>()) r->SetSharedMaterial(ship->hullForDestruction->sharedMaterial());
}

void Steer::Update() {
    if (!ship) return;
    Vector3 e = transform()->localEulerAngles();
    e.y = -ship->stern;
    transform()->SetLocalEulerAngles(e);
}
