#pragma once
// The chart's background on the world-map screen: its texture (the world's land, drawn
// over the world square) is offset and scaled from where the background object lies and
// how large it is, so that the land lies under the places' markers. A component of the
// background quad; the material is set once, when the screen first starts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class Renderer;
template <class T> class TypeBuilder;

class MapMaterialPos : public Component {
public:
    void Awake() override;
    void Start() override;
    // With k = mapScale / 100, (px, py) the object's world position and (sx, sy) its local
    // scale: the shared material's "_MainTex" offset becomes pos + k (p − s) / 2 and its
    // scale k s. Nothing without a renderer or material.
    void UpdateMaterial();

    static void Describe(TypeBuilder<MapMaterialPos>& type);

    Vector2 pos{-0.413f, 0.33f};
    float mapScale = 1.5f;
    Ref<Renderer> r;
};
