#pragma once
// A layout-time command on a ship model: AddGalion gives a ship that has none the default
// figurehead at the tip of its hull-for-destruction's bounds, under the hull's "LOD", sized
// by the hull's length. In every case the component then removes itself.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class CustomEditorScript : public Component {
public:
    void AddGalion();
    // The figurehead's scale for a hull of that length.
    static float GalionScale(float hullLength);

    static void Describe(TypeBuilder<CustomEditorScript>& type);
};
