/*
 * Replaces the object's local scale outright instead of multiplying it, so a scale authored on the
 * transform itself is lost.
 */
#include "frame/ScaleAtAwake.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void ScaleAtAwake::Describe(TypeBuilder<ScaleAtAwake>& type) { type.Field("scale", &ScaleAtAwake::scale); }
REGISTER_COMPONENT(ScaleAtAwake, Component)

void ScaleAtAwake::Awake() { transform()->SetLocalScale({scale, scale, scale}); }
