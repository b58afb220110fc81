#pragma once
// The warning sign over a floating barrel: stands upright a little above the barrel when
// the barrel lands ("Init"), and shows once a second exactly while the helpers are shown
// (the setting showHelpers).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
template <class T> class TypeBuilder;

class WarningSign : public Component {
public:
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<WarningSign>& type);

    void Init();

    Ref<Renderer> r;
    float time = 0;
};
