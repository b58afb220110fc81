/*
 * Registers the description box with the component system and binds its parts by name; the three
 * measured values are left out, so they start at -1 in each new box.
 */
#include "shop/IAPItemDescription.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

void IAPItemDescription::Describe(TypeBuilder<IAPItemDescription>& type) {
    type.Field("bkg", &IAPItemDescription::bkg)
        .Field("name", &IAPItemDescription::name)
        .Field("descr", &IAPItemDescription::descr)
        .Field("price", &IAPItemDescription::price)
        .Field("button", &IAPItemDescription::button)
        .Field("buttonDisabled", &IAPItemDescription::buttonDisabled);
}
REGISTER_COMPONENT(IAPItemDescription, Component)
