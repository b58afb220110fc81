/*
 * Each frame turns the mortar's reload share into a position on the bar's texture and writes it to
 * the material, after the frame's updates have run.
 */
#include "ships/MortarReloadProgress.h"

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "ships/Mortar.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"

void MortarReloadProgress::Describe(TypeBuilder<MortarReloadProgress>&) {}
REGISTER_COMPONENT(MortarReloadProgress, Component)

void MortarReloadProgress::Awake() { r = GetComponent<Renderer>(); }

float MortarReloadProgress::Progress() {
    if (!MultiplayerGame::instance) return 1;
    Ship* s = ShipControl::GetShip();
    Mortar* m = s != nullptr ? s->GetMortar() : nullptr;
    return m != nullptr ? m->GetFireProgress() : 1;
}

void MortarReloadProgress::LateUpdate() {
    if (r == nullptr) return;
    auto m = r->material();
    if (!m) return;
    const float p = Progress();
    // The share is mapped into the part of the texture in use: offset 0.25, scale 0.5 and a
    // half-done reload give 0.25 + 0.5 * 0.5 = 0.5.
    m->SetFloat("_ProgressPos", m->GetTextureOffset("_MainTex").x + p * m->GetTextureScale("_MainTex").x);
}
