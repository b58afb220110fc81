/*
 * Both handlers write the object's name to the engine log directly, so the on-screen console's
 * filter does not apply to them.
 */
#include "frame/CustomScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

void CustomScript::Describe(TypeBuilder<CustomScript>&) {}
REGISTER_COMPONENT(CustomScript, Component)

void CustomScript::OnEnable() { Log::Info("CustomScript OnEnable " + gameObject()->name()); }
void CustomScript::OnDisable() { Log::Info("CustomScript OnDisable " + gameObject()->name()); }
