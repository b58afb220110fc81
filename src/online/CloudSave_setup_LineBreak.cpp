/*
 * Registers the line-wrapping component under its own name, with MUI_setup_LineBreak as base.
 */
#include "online/CloudSave_setup_LineBreak.h"

#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_setup_LineBreak, MUI_setup_LineBreak)
