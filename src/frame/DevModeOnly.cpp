/*
 * Awake asks IsDevMode, which has Platform refresh dev_mode_contents before testing it; empty
 * contents count as no developer mode.
 */
#include "frame/DevModeOnly.h"

#include "frame/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void DevModeOnly::Describe(TypeBuilder<DevModeOnly>&) {}

REGISTER_COMPONENT(DevModeOnly, Component)

bool DevModeOnly::IsDevMode() {
    Platform::CheckDevMode();
    return !Platform::dev_mode_contents.empty();
}

void DevModeOnly::Awake() {
    if (IsDevMode()) return;
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}
