/*
 * Awake destroys only this component, so the object carrying it stays in the scene.
 */
#include "frame/DrawEditorShipRange.h"

#include "platform/core/TypeBuilder.h"

void DrawEditorShipRange::Describe(TypeBuilder<DrawEditorShipRange>& type) {
    type.Field("length", &DrawEditorShipRange::length);
}
REGISTER_COMPONENT(DrawEditorShipRange, Component)

void DrawEditorShipRange::Awake() { Object::Destroy(this); }
