/*
 * Makes the label settable and Ping callable by name.
 */
#include "Recorder.h"

#include "platform/core/TypeBuilder.h"

void Recorder::Describe(TypeBuilder<Recorder>& type) {
    type.Field("label", &Recorder::label).Message("Ping", &Recorder::Ping);
}
REGISTER_COMPONENT(Recorder, Component)
