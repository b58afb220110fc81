/*
 * Keeps one list of nodes for the whole game and answers link questions by scanning it from the
 * front. Both lookups share one helper that tests a node's links first and its Location second, so
 * the order of the slots decides between several matches.
 */
#include "world/Waynode.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "world/Location.h"

void Waynode::Describe(TypeBuilder<Waynode>& type) { type.Field("nodes", &Waynode::nodes); }
REGISTER_COMPONENT(Waynode, Component)

void Waynode::Register(Waynode* n) {
    if (n == nullptr) return;
    if (!allNodes) allNodes.emplace();
    // The whole list is searched for n before a slot is filled: an empty slot can come ahead of
    // n's own entry, and filling it would list n twice.
    for (const auto& slot : *allNodes)
        if (slot.get() == n) return;
    for (auto& slot : *allNodes) {
        if (!slot) {
            slot = n;
            return;
        }
    }
    allNodes->emplace_back(n);
}

bool Waynode::IsConnectedTo(const Waynode* n) const {
    if (n == nullptr || n == this) return false;
    for (const auto& link : nodes)
        if (link.get() == n) return true;
    return false;
}

Location* Waynode::GetLocation() const { return gameObject()->GetComponent<Location>(); }

namespace {
// The first registered node leading to n whose place is (or is not) a town.
Waynode* FirstLeadingTo(const Waynode* n, bool town) {
    if (n == nullptr || !Waynode::allNodes) return nullptr;
    for (const auto& slot : *Waynode::allNodes) {
        Waynode* w = slot.get();
        if (w == nullptr || !w->IsConnectedTo(n)) continue;
        const Location* l = w->GetLocation();
        // A node without a Location matches neither search.
        if (l != nullptr && l->IsTown() == town) return w;
    }
    return nullptr;
}
}  // namespace

Waynode* Waynode::GetConnectedNode(const Waynode* n) { return FirstLeadingTo(n, false); }

int Waynode::GetConnectedTownArea(const Waynode* n) {
    const Waynode* w = FirstLeadingTo(n, true);
    // The helper returns only nodes whose Location it has found, so this one needs no null check.
    return w != nullptr ? w->GetLocation()->area : -1;
}

REGISTER_TEST_RESET(Waynode)
