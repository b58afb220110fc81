#include "looks/RigElement.h"

#include "platform/core/TypeBuilder.h"

void RigElement::Describe(TypeBuilder<RigElement>& type) {
    // "rigType": the component entry's "type" key names the component itself.
    type.Field("segment", &RigElement::segment)
        .Field("level", &RigElement::level)
        .Field("rigType", &RigElement::type)
        .Field("sailType", &RigElement::sailType)
        .Field("orgName", &RigElement::orgName);
}
REGISTER_COMPONENT(RigElement, Component)
