#include "state/SailSymbolsPack.h"

#include "platform/core/TypeBuilder.h"
#include "state/SailSymbol.h"

void SailSymbolsPack::Describe(TypeBuilder<SailSymbolsPack>& type) {
    // "packType": the component entry's "type" key names the component itself.
    type.Field("packType", &SailSymbolsPack::type).Field("symbols", &SailSymbolsPack::symbols);
}
REGISTER_COMPONENT(SailSymbolsPack, Component)
