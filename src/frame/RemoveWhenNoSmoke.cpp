/*
 * Reads the smoke setting once, in Awake, so later changes leave existing objects alone.
 */
#include "frame/RemoveWhenNoSmoke.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_data.h"

void RemoveWhenNoSmoke::Awake() {
    if (!MUI_data::Get(eCheck::smoke)) Object::Destroy(gameObject());
}

REGISTER_COMPONENT(RemoveWhenNoSmoke, Component)
