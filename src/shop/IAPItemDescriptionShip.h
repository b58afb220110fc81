#pragma once
// The shop window's description box for ships: the plain box with the ship type's sails,
// hull, cargo, crew, cannons, speeds and dead angle (or steam speed).
#include "shop/IAPItemDescription.h"

class TextMesh;
template <class T> class TypeBuilder;

class IAPItemDescriptionShip : public IAPItemDescription {
public:
    Ref<TextMesh> sails, hull, cargo, crew, cannons, speed, sideSpeed, deadAngle;

    static void Describe(TypeBuilder<IAPItemDescriptionShip>& type);
};
