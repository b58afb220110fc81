#pragma once
// A node of the sea navigation graph: it sits on a world-map marker beside its Location
// and lists the nodes it leads to (directed links laid out with the chart). The static
// registry, filled by the map each time it builds its registry of places, answers where
// a fleet heading to a town sets out from and whether two places are linked.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Location;
template <class T> class TypeBuilder;

class Waynode : public Component {
public:
    // Adds n unless it is none or registered: into the first empty slot (a destroyed
    // node's slot counts as empty), else one slot more at the end.
    static void Register(Waynode* n);
    // n is in this node's links (false for none and for this node itself).
    bool IsConnectedTo(const Waynode* n) const;
    // The first registered node, in registry order, that leads to n and whose place is
    // not a town; none for none or without a registry.
    static Waynode* GetConnectedNode(const Waynode* n);
    // The area of the first registered node that leads to n and whose place is a town;
    // -1 for none or without a registry.
    static int GetConnectedTownArea(const Waynode* n);

    // The Location on the same object, or none.
    Location* GetLocation() const;

    static void Describe(TypeBuilder<Waynode>& type);

    // The nodes this node leads to; entries may be none.
    std::vector<Ref<Waynode>> nodes;
    // The registry; may hold empty slots (none before the first Register).
    static inline std::optional<std::vector<Ref<Waynode>>> allNodes;

    static void ResetForTests() { allNodes.reset(); }
};
