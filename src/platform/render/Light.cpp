#include "platform/render/Light.h"

#include "platform/core/TypeBuilder.h"

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("lightType", &Light::type_).Field("color", &Light::color_).Field("intensity", &Light::intensity_);
}
REGISTER_COMPONENT(Light, Component)
