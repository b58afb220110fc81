/*
 * Registers the component without fields, as its presence alone is the mark.
 */
#include "looks/Galion.h"

#include "platform/core/TypeBuilder.h"

void Galion::Describe(TypeBuilder<Galion>& /*type*/) {}
REGISTER_COMPONENT(Galion, Component)
