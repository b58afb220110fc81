/*
 * Registers the ship box as a component derived from IAPItemDescription and binds the texts for
 * the ship's figures by name. Only the added fields are listed; the name, price and buttons are
 * described by the base class.
 */
#include "shop/IAPItemDescriptionShip.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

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
