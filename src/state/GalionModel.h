#pragma once
// One figurehead of the customisation catalogue: its model and default tint. Authored in
// a pack of the catalogue "ShipCustomizationData"; loading the catalogue gives it its pack
// and uid.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class GalionPack;
template <class T> class TypeBuilder;

class GalionModel : public Component {
public:
    // A figurehead without a model is an empty entry that keeps its place in the pack.
    bool HasModel() const { return !model.empty(); }

    static void Describe(TypeBuilder<GalionModel>& type);

    // The resource path of the figurehead's object template.
    std::string model;
    Color defaultColor{1, 1, 1, 1};
    // Set on loading.
    Ref<GalionPack> pack;
    int32_t uid = -1;
};
