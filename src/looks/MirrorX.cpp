/*
 * All the work happens in Awake, under a static flag shared by every instance. The guard depends
 * on the copy's Awake running inside Instantiate, while the flag is still down.
 */
#include "looks/MirrorX.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace {
constexpr const char* mirroredName = "-";
}  // namespace

REGISTER_COMPONENT(MirrorX, Component)
REGISTER_TEST_RESET(MirrorX)

void MirrorX::Awake() {
    if (clone) {
        clone = false;
        Transform* t = transform();
        GameObject* copy = Instantiate(*gameObject(), t->position(), t->rotation());
        copy->transform()->SetParent(t->parent(), true);
        Vector3 s = copy->transform()->localScale();
        // Done after SetParent, because changing the parent while keeping the world pose can alter
        // the local scale.
        s.x = -s.x;
        copy->transform()->SetLocalScale(s);
        for (int i = 0; i < copy->transform()->childCount(); ++i) copy->transform()->GetChild(i)->gameObject()->SetName(mirroredName);
        clone = true;
    }
    Destroy(this);
}
