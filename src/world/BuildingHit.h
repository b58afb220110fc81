#pragma once
// A part of a building's model that shells strike: the hit goes to the Building on the
// parent object. Owned by its scene object.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class BuildingHit : public Component {
public:
    void Hit(float damage);
    static void Describe(TypeBuilder<BuildingHit>& type);
};
