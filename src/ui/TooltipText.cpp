/*
 * Registers the component and exposes its translation key and shortcut as named fields.
 */
#include "ui/TooltipText.h"

#include "platform/core/TypeBuilder.h"

void TooltipText::Describe(TypeBuilder<TooltipText>& type) {
    type.Field("text", &TooltipText::text).Field("kbdShortcut", &TooltipText::kbdShortcut);
}
REGISTER_COMPONENT(TooltipText, Component)
