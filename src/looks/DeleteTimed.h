#pragma once
// Removes its object a while after it starts, optionally hiding it from the start.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class DeleteTimed : public Component {
public:
    void Start() override;
    static void Describe(TypeBuilder<DeleteTimed>& type);

    float time = 1;
    bool hideOnStart = false;
};
