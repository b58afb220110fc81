#include "ships/ShipAI.h"

#include "platform/core/TypeBuilder.h"

void ShipAI::Describe(TypeBuilder<ShipAI>& type) {
    type.Message("SetBehaviour", &ShipAI::SetBehaviour).Message("OnOffsetPositions", &ShipAI::OnOffsetPositions);
}

REGISTER_COMPONENT(ShipAI, Component)

void ShipAI::SetBehaviour(int b) { behaviour = static_cast<eAI>(b); }

void ShipAI::OnOffsetPositions(const Vector3& offset) {
    if (waitTillFollowTargetMoves) currFollowTargetStartPos = currFollowTargetStartPos + offset;
}
