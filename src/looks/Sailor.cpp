#include "looks/Sailor.h"

#include "platform/core/ActiveList.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"

REGISTER_COMPONENT(Sailor, Component)

namespace {
// Never destroyed: components may still be torn down after the statics at exit.
ActiveList<Sailor>& Listed() {
    static auto* listed = new ActiveList<Sailor>();
    return *listed;
}
}  // namespace

const std::vector<Sailor*>& Sailor::Active() { return Listed().Items(); }

void Sailor::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) Destroy(this);
}

void Sailor::OnEnable() { Listed().Add(this, activeIndex_); }

void Sailor::OnDisable() { Listed().Remove(activeIndex_); }

Sailor::~Sailor() { Listed().Remove(activeIndex_); }
