#pragma once
// The small HUD bar of a match that shows the reload of the active ship's mortar: full
// outside a match, without an active ship or without a mortar. It moves the float
// "_ProgressPos" of its material along the material's texture "_MainTex".
#include "platform/core/Component.h"

class Renderer;
template <class T> class TypeBuilder;

class MortarReloadProgress : public Component {
public:
    // The share of the reload the bar shows now (1 = ready).
    static float Progress();

    void Awake() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<MortarReloadProgress>& type);

private:
    Renderer* r = nullptr;
};
