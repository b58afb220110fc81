#pragma once
// One sail symbol of the customisation catalogue: its image and its two colours with
// their defaults. Authored in a pack of the catalogue "ShipCustomizationData"; loading the
// catalogue gives it its pack and uid.
#include <cstdint>
#include <string>

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SailSymbolsPack;
template <class T> class TypeBuilder;

class SailSymbol : public Component {
public:
    // A symbol without an image is an empty entry: it keeps its place in the pack (and
    // so the uids of the entries after it) but is not offered.
    bool HasTexture() const { return !texture.empty(); }

    static void Describe(TypeBuilder<SailSymbol>& type);

    // The resource path of the symbol's image. This engine decodes no images, so the
    // image is named here and drawn by the ship looks.
    std::string texture;
    bool haveColor1 = true;
    Color defaultColor1{1, 1, 1, 1};
    bool haveColor2 = true;
    Color defaultColor2{1, 1, 1, 1};
    // Set on loading.
    Ref<SailSymbolsPack> pack;
    int32_t uid = -1;
};
