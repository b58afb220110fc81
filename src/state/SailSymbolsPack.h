#pragma once
// A pack of sail symbols of the customisation catalogue: the bought feature (eSpecial
// index) that makes it available and its symbols in order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/eSpecial.h"

class SailSymbol;
template <class T> class TypeBuilder;

class SailSymbolsPack : public Component {
public:
    static void Describe(TypeBuilder<SailSymbolsPack>& type);

    eSpecial type = eSpecial::customizationFree;
    // Every entry counts for the uids, also an empty one (none or without an image).
    std::vector<Ref<SailSymbol>> symbols;
};
