#pragma once
// A ship's ram: shown only while the ship has the ram upgrade, checked every 5 s.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Renderer;
class Ship;

class Ram : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    Ref<Ship> ship;
    float time = 0;
    Ref<Renderer> r;

private:
    Routine FirstCheck();
    void Check();
    bool ready_ = false;
};
