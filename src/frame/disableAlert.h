#pragma once
// A developers' probe: logs when its object is disabled.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class disableAlert : public Component {
public:
    void OnDisable() override;
    static void Describe(TypeBuilder<disableAlert>& type);
};
