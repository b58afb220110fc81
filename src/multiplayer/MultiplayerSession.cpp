#include "multiplayer/MultiplayerSession.h"

#include "state/ShipData.h"
#include "state/ShipDataElement.h"

#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(MultiplayerSession, Component)

bool MultiplayerSession::IsCivilTier(int id) {
    const ShipDataElement* e = ShipData::GetOrNull(id);
    if (!e) return false;
    const int cls = static_cast<int>(e->type);
    if (cls < 0 || cls >= ShipData::classCount || ShipData::tier[size_t(cls)] != 3) return false;
    return e->purpose == eShipPurpose::civil || e->type == eShipType::flute;
}

int MultiplayerSession::GetSessionTier(int id) {
    const ShipDataElement* e = ShipData::GetOrNull(id);
    const int cls = e ? static_cast<int>(e->type) : -1;
    const int classTier = cls >= 0 && cls < ShipData::classCount ? ShipData::tier[size_t(cls)] : 0;
    return classTier + (IsCivilTier(id) ? civilTierOffset : 0);
}

void MultiplayerSession::Awake() { instance = this; }

void MultiplayerSession::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
