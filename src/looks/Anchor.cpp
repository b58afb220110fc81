/*
 * Describes the anchor's mesh as a field and registers the component; no logic runs here.
 */
#include "looks/Anchor.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/Models.h"

void Anchor::Describe(TypeBuilder<Anchor>& type) { type.Field("anchoredMesh", &Anchor::anchoredMesh); }

REGISTER_COMPONENT(Anchor, Component)
