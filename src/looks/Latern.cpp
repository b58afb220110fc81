/*
 * Each lantern reads the shared switch every frame, so setting it once changes them all; the
 * colour is set only at start, replacing the light's own.
 */
#include "looks/Latern.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Light.h"

void Latern::Describe(TypeBuilder<Latern>& type) { type.Field("myLight", &Latern::myLight); }
REGISTER_COMPONENT(Latern, Component)

void Latern::Start() {
    if (!myLight) myLight = GetComponent<Light>();
    // The warm lantern colour (255, 222, 135).
    if (myLight) myLight->SetColor(Color{1.0f, 222.0f / 255, 135.0f / 255, 1});
}

void Latern::Update() {
    if (myLight) myLight->SetEnabled(on);
}
