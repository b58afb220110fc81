#pragma once
// The scene-wide render settings the game changes at run time: the ambient light colour
// and whether the engine's own fog is drawn. Static state of the process (as the engine
// keeps it); headless it is a record. Game thread only; the engine's reset puts it back.
#include "platform/math/Color.h"

class RenderSettings {
public:
    static Color ambientLight() { return ambientLight_; }
    static void SetAmbientLight(const Color& color) { ambientLight_ = color; }
    static bool fog() { return fog_; }
    static void SetFog(bool on) { fog_ = on; }

    // The start values: ambient (0.2, 0.2, 0.2, 1), fog off.
    static void Reset();

private:
    static inline Color ambientLight_{0.2f, 0.2f, 0.2f, 1};
    static inline bool fog_ = false;
};
