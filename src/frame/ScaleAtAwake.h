#pragma once
// Scales its object to `scale` on all three axes when created (layouts authored small).
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class ScaleAtAwake : public Component {
public:
    void Awake() override;

    float scale = 100;

    static void Describe(TypeBuilder<ScaleAtAwake>& type);
};
