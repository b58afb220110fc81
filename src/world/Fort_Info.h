#pragma once
// The fort bar of the sea HUD: while the fort of the loaded area stands it shows the bar
// and the icon and keeps the bar at the fort's share of hit points, checking every 0.1 s;
// otherwise both are hidden and it checks every 2.1 s. A component of the bar's object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
template <class T> class TypeBuilder;

class Fort_Info : public Component {
public:
    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<Fort_Info>& type);

    // Game time of the next check.
    float time = 0;
    // The bar, whose material has the float "_progress", and the fort icon.
    Ref<Renderer> progress;
    Ref<Renderer> icon;

private:
    void Shown(bool on);
};
