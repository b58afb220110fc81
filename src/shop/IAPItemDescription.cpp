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

void IAPItemDescriptionShip::Describe(TypeBuilder<IAPItemDescriptionShip>& type) {
    type.Field("sails", &IAPItemDescriptionShip::sails)
        .Field("hull", &IAPItemDescriptionShip::hull)
        .Field("cargo", &IAPItemDescriptionShip::cargo)
        .Field("crew", &IAPItemDescriptionShip::crew)
        .Field("cannons", &IAPItemDescriptionShip::cannons)
        .Field("speed", &IAPItemDescriptionShip::speed)
        .Field("sideSpeed", &IAPItemDescriptionShip::sideSpeed)
        .Field("deadAngle", &IAPItemDescriptionShip::deadAngle);
}
REGISTER_COMPONENT(IAPItemDescriptionShip, IAPItemDescription)
