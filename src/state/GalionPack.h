#pragma once
// A pack of figureheads of the customisation catalogue: the bought feature (eSpecial
// index) that makes it available and its figureheads in order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/eSpecial.h"

class GalionModel;
template <class T> class TypeBuilder;

class GalionPack : public Component {
public:
    static void Describe(TypeBuilder<GalionPack>& type);

    eSpecial type = eSpecial::customizationFree;
    // Every entry counts for the uids, also an empty one (none or without a model).
    std::vector<Ref<GalionModel>> galions;
};
