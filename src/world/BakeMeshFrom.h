#pragma once
// A marker on the objects of town scenes whose meshes were baked together; it has no
// fields or behaviour of its own. Owned by its scene object.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class BakeMeshFrom : public Component {
public:
    static void Describe(TypeBuilder<BakeMeshFrom>& type);
};
