#pragma once
// Marks a ship's figurehead: the object that carries it is the figurehead, and its place
// under the ship is the mount that a chosen figurehead takes (see ShipPaint.cpp). An
// empty component on the figurehead models and the ship models that have one.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class Galion : public Component {
public:
    static void Describe(TypeBuilder<Galion>& type);
};
