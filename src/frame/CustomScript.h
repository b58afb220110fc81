#pragma once
// A developers' probe: logs when it is enabled and when it is disabled.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class CustomScript : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<CustomScript>& type);
};
