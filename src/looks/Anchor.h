#pragma once
// The marker of a ship's anchor in its model: it names the mesh the anchor shows when the
// ship lies at anchor. It has no behaviour of its own.
#include <memory>

#include "platform/core/Component.h"

class Mesh;
template <class T> class TypeBuilder;

class Anchor : public Component {
public:
    std::shared_ptr<Mesh> anchoredMesh;

    static void Describe(TypeBuilder<Anchor>& type);
};
