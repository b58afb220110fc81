#pragma once
// The result of the graphics probe: the sea shader draws black on this graphics chip, so
// the sea and its bottom use their fallback materials. Process-wide, game thread only.
class TestShader {
public:
    static inline bool useMaliFix = false;
    // The probe's verdict on the colour it read back: black (red + green + blue at most
    // 0.1) means the fallback.
    static bool IsBlack(float r, float g, float b) { return r + g + b <= 0.1f; }
    static void ResetForTests() { useMaliFix = false; }
};
