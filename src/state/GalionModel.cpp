/*
 * Registers the figurehead component and describes its authored fields.
 */
#include "state/GalionModel.h"

#include "platform/core/TypeBuilder.h"
#include "state/GalionPack.h"

void GalionModel::Describe(TypeBuilder<GalionModel>& type) {
    // pack and uid are left out because loading sets them.
    type.Field("model", &GalionModel::model).Field("defaultColor", &GalionModel::defaultColor);
}
REGISTER_COMPONENT(GalionModel, Component)
