#include "looks/Cloud.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void Cloud::Describe(TypeBuilder<Cloud>& type) { type.Field("storm", &Cloud::storm).Field("area", &Cloud::area); }
REGISTER_COMPONENT(Cloud, Component)
