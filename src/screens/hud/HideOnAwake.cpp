/*
 * Switches off its object's renderer at creation; the object itself stays active.
 */
#include "screens/hud/HideOnAwake.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

void HideOnAwake::Describe(TypeBuilder<HideOnAwake>&) {}
REGISTER_COMPONENT(HideOnAwake, Component)

void HideOnAwake::Awake() {
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
}
