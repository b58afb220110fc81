#pragma once
// The graphics probe, on a probe camera that sees a surface drawn with the sea shader: at
// start it draws the camera once into a small render target, reads a pixel back, and when
// that came out black (red + green + blue at most 0.1) the sea and its bottom use their
// fallback materials for the rest of the run. Then the probe removes its object. Where
// nothing can be drawn or read back (headless) the verdict stays as it was. The flag is
// process-wide; game thread only.
#include "platform/core/Component.h"

class TestShader : public Component {
public:
    void Start() override;

    static inline bool useMaliFix = false;
    // The probe's verdict on the colour it read back.
    static bool IsBlack(float r, float g, float b) { return r + g + b <= 0.1f; }
    static void ResetForTests() { useMaliFix = false; }

    // The probe target's edge and the texel read from it.
    static constexpr int size = 32;
    static constexpr int texel = 5;
};
