/*
 * Enabling a light enters it in a shared list and disabling takes it out, with the light's own
 * slot tracking its entry.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeBuilder.h"

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("lightType", &Light::type_).Field("color", &Light::color_).Field("intensity", &Light::intensity_);
}
// Removed here too, so the list keeps no pointer to a destroyed light.
Light::~Light() { ActiveList<Light>::Shared().Remove(listed_); }
void Light::OnEnable() { ActiveList<Light>::Shared().Add(this, listed_); }
void Light::OnDisable() { ActiveList<Light>::Shared().Remove(listed_); }
const std::vector<Light*>& Light::enabledLights() { return ActiveList<Light>::Shared().Items(); }

REGISTER_COMPONENT(Light, Component)
