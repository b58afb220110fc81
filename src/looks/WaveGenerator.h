#pragma once
// Fills a texture with a wave pattern when created: every texel's four channels take
// v = ((sin(6π i / w + j / h) + sin(2π j / h)) / 2)², so the pattern tiles across the
// width and up the height.
#include <memory>

#include "platform/core/Component.h"

class Texture2D;
template <class T> class TypeBuilder;

class WaveGenerator : public Component {
public:
    void Awake() override;
    static void Describe(TypeBuilder<WaveGenerator>& type);

    // The pattern's value at texel (i, j) of a w x h texture.
    static float Value(int i, int j, int w, int h);
    // Writes the pattern into the texture and applies it.
    static void Fill(Texture2D& texture);

    std::shared_ptr<Texture2D> tex;
};
