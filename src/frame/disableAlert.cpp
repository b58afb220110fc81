/*
 * Writes the owning object's name to the log from OnDisable; it describes no fields or messages.
 */
#include "frame/disableAlert.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

void disableAlert::Describe(TypeBuilder<disableAlert>&) {}
REGISTER_COMPONENT(disableAlert, Component)

void disableAlert::OnDisable() { Log::Info("===Iam disabled " + gameObject()->name()); }
