#include "ui/MUI_InputText.h"

#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(MUI_InputText, Component)

void MUI_InputText::SetText(const std::string& text, int) { textVal = text; }
