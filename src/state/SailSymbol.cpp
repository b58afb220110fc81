/*
 * Binds the authored keys of a sail symbol to its members; pack and uid are left out because
 * ShipCustomizationData::Init fills them.
 */
#include "state/SailSymbol.h"

#include "platform/core/TypeBuilder.h"
#include "state/SailSymbolsPack.h"

void SailSymbol::Describe(TypeBuilder<SailSymbol>& type) {
    type.Field("texture", &SailSymbol::texture)
        .Field("haveColor1", &SailSymbol::haveColor1)
        .Field("defaultColor1", &SailSymbol::defaultColor1)
        .Field("haveColor2", &SailSymbol::haveColor2)
        .Field("defaultColor2", &SailSymbol::defaultColor2);
}
REGISTER_COMPONENT(SailSymbol, Component)
