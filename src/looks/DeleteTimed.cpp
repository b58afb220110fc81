/*
 * On start it schedules the removal of its own object; hiding switches off only the renderers, so
 * the object's other components stay alive until then.
 */
#include "looks/DeleteTimed.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

void DeleteTimed::Describe(TypeBuilder<DeleteTimed>& type) {
    type.Field("time", &DeleteTimed::time).Field("hideOnStart", &DeleteTimed::hideOnStart);
}
REGISTER_COMPONENT(DeleteTimed, Component)

void DeleteTimed::Start() {
    if (hideOnStart)
        for (Renderer* r : GetComponentsInChildren<Renderer>(true)) r->SetEnabled(false);
    Destroy(gameObject(), time);
}
