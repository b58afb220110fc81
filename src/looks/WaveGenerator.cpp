/*
 * Writes a pattern of squared sines into the assigned texture once, in Awake, and does nothing
 * when none is assigned.
 */
#include "looks/WaveGenerator.h"

#include <cmath>
#include <numbers>

#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"

void WaveGenerator::Describe(TypeBuilder<WaveGenerator>& type) { type.Field("tex", &WaveGenerator::tex); }
REGISTER_COMPONENT(WaveGenerator, Component)

float WaveGenerator::Value(int i, int j, int w, int h) {
    const double pi = std::numbers::pi;
    const double fi = double(i), fj = double(j), fw = double(w), fh = double(h);
    // The mean of two sines lies in -1..1, and squaring brings it to 0..1. At i = 0 and j = h / 4
    // it is (0.247 + 1) / 2 = 0.62, squared 0.39.
    const double v = (std::sin(6 * pi * fi / fw + fj / fh) + std::sin(2 * pi * fj / fh)) / 2;
    return float(v * v);
}

void WaveGenerator::Fill(Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            const float v = Value(i, j, w, h);
            texture.SetPixel(i, j, Color{v, v, v, v});
        }
    texture.Apply();
}

void WaveGenerator::Awake() {
    if (tex) Fill(*tex);
}
