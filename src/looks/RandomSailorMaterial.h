#pragma once
// A decorative crew figure: a body on the gallows stays one time in four, any other
// figure only at high graphics quality; one that stays takes a random crew material.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class RandomSailorMaterial : public Component {
public:
    void Awake() override;
    static void Describe(TypeBuilder<RandomSailorMaterial>& type);

    bool gallowsBody = false;
};
