#pragma once
// The gun that flies off a ship when a hit knocks its cannon out: it tumbles up and falls
// into the sea, where it leaves a splash and is removed. Made by Cannon::DestroyFly from
// the cannon's debris template; owns itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class GameObject;
template <class T> class TypeBuilder;

class CannonFly : public Component {
public:
    void Start() override;
    static void Describe(TypeBuilder<CannonFly>& type);

    static inline Ref<GameObject> waterExpl;

private:
    Routine Fly();
};
